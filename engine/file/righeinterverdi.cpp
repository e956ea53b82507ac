#include "file/righeinterverdi.h"

namespace strevola {

const std::vector<RigaInterverdi> RigheInterverdi = {
    {"Pedoni", 2 * NumPedoni,
     [](const DatiRete& r) {
       std::vector<std::string> valori;
       for (const StrisciaPedonale& a : r.interverdi.pedoni) {
         valori.push_back(a.lunghezza);
         valori.push_back(a.flusso);
       }
       return valori;
     },
     [](DatiRete& r, std::vector<std::string>& valori) {
       for (size_t a = 0; a < NumPedoni; ++a) {
         r.interverdi.pedoni[a].lunghezza = std::move(valori[2 * a]);
         r.interverdi.pedoni[a].flusso = std::move(valori[2 * a + 1]);
       }
     }},
    {"FasiPedoni", NumFasiPedoni* NumPedoni,
     [](const DatiRete& r) {
       std::vector<std::string> valori;
       for (const auto& fase : r.interverdi.fasiPedoni)
         valori.insert(valori.end(), fase.begin(), fase.end());
       return valori;
     },
     [](DatiRete& r, std::vector<std::string>& valori) {
       for (size_t p = 0; p < NumFasiPedoni; ++p)
         for (size_t a = 0; a < NumPedoni; ++a)
           r.interverdi.fasiPedoni[p][a] = std::move(valori[p * NumPedoni + a]);
     }},
    {"ParametriInterverdi", NumParametriInterverdi,
     [](const DatiRete& r) {
       return std::vector<std::string>(r.interverdi.parametri.begin(),
                                       r.interverdi.parametri.end());
     },
     [](DatiRete& r, std::vector<std::string>& valori) {
       for (size_t i = 0; i < NumParametriInterverdi; ++i)
         r.interverdi.parametri[i] = std::move(valori[i]);
     }},
    {ChiaveInterverdi, 0,
     [](const DatiRete& r) {
       std::vector<std::string> valori;
       for (const Forzatura& f : r.interverdi.forzature)
         for (const std::string* v : {&f.da, &f.a, &f.sgombero, &f.ingresso}) valori.push_back(*v);
       return valori;
     },
     [](DatiRete& r, std::vector<std::string>& valori) {
       r.interverdi.forzature.clear();
       valori.resize((valori.size() + 3) / 4 * 4);
       for (size_t i = 0; i < valori.size(); i += 4)
         r.interverdi.forzature.push_back({std::move(valori[i]), std::move(valori[i + 1]),
                                           std::move(valori[i + 2]), std::move(valori[i + 3])});
     }},
};

}  // namespace strevola
