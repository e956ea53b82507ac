#include "resoconti/dettaglio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "modello/arrivo.h"
#include "modello/fattorihcm.h"
#include "modello/lettura.h"
#include "modello/luogo.h"
#include "modello/numeri.h"
#include "modello/testo.h"

namespace strevola {
namespace {

std::string D3(double v) { return Formatta(v, 3); }
std::string D2(double v) { return Formatta(v, 2); }
std::string I(int64_t v) { return FormattaIntero(v); }

// A working value in a substitution: three decimals at most, no trailing zeros.
std::string B(double v) {
  std::string t = Formatta(v, 3);
  if (t.find('.') == std::string::npos) return t;
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  return t;
}

// A number put into a formula: a signed one in brackets, "1 − (-3) / 200".
std::string A(std::string testo) {
  if (!testo.empty() && (testo.front() == '-' || testo.front() == '+')) return "(" + testo + ")";
  return testo;
}
std::string AB(double v) { return A(B(v)); }
std::string AI(int64_t v) { return A(I(v)); }

std::string Unisci(const std::vector<std::string>& parti, std::string_view separatore) {
  std::string testo;
  for (size_t i = 0; i < parti.size(); ++i) {
    if (i > 0) testo += separatore;
    testo += parti[i];
  }
  return testo;
}

std::string Manovre(const std::vector<int>& manovre) {
  std::vector<std::string> numeri;
  for (int m : manovre) numeri.push_back(std::to_string(m));
  return Unisci(numeri, ", ");
}

std::string Tipo(const GruppoCorsie& g) {
  if (!g.Condiviso())
    return g.sinistra ? "sinistra esclusiva" : g.diritto ? "diritto esclusivo" : "destra esclusiva";
  if (g.sinistra && g.destra) return "sinistra, diritto e destra condivisi";
  return g.sinistra ? "sinistra e diritto condivisi" : "diritto e destra condivisi";
}

// Q_L, Q_T, Q_R: the member's turn within its approach.
std::string SimboloFlusso(int manovra) {
  static constexpr std::array<const char*, 3> simboli = {"Q_L", "Q_T", "Q_R"};
  return simboli[static_cast<size_t>((manovra - 1) % 3)];
}

// The letter's band, with the delay put in: "20 < 20.09 ≤ 35".
std::string Soglia(double d) {
  if (d == 0.0) return "d = 0";
  for (size_t i = 0; i < SoglieLoS.size(); ++i)
    if (d <= SoglieLoS[i].ritardo)
      return (i == 0 ? std::string() : B(SoglieLoS[i - 1].ritardo) + " < ") + B(d) + " ≤ " +
             B(SoglieLoS[i].ritardo);
  if (d > SoglieLoS.back().ritardo) return B(SoglieLoS.back().ritardo) + " < " + B(d);
  return "d non è un numero";
}

// "A ≤ 10 s < B ≤ 20 s < … < F; "-" con d = 0".
std::string FormulaLoS() {
  std::string formula;
  for (const SogliaLoS& s : SoglieLoS)
    formula += std::string(s.lettera) + " ≤ " + B(s.ritardo) + " s < ";
  return formula + "F; \"-\" con d = 0";
}

// The kind of lane group the lane-utilisation defaults name.
std::string UtilizzoDelTipo(const GruppoCorsie& g) {
  if (!g.Condiviso() && g.sinistra) return "sinistra esclusiva: 0.971 con 2 corsie o più";
  if (!g.Condiviso() && g.destra) return "destra esclusiva: 0.885 con 2 corsie o più";
  return "diritto o condiviso: 0.952 con 2 corsie, 0.908 con 3 o più";
}

std::string TestoServizio(ServizioSinistra s) {
  switch (s) {
    case ServizioSinistra::NonServita:
      return "nessuna fase la serve: calcolata come protetta";
    case ServizioSinistra::Protetta:
      return "protetta";
    case ServizioSinistra::Permessa:
      return "permessa";
    case ServizioSinistra::ProtettaEPermessa:
      return "protetta e permessa: calcolata come protetta";
    case ServizioSinistra::Nessuna:
      break;
  }
  return "nessuna";
}

std::string SiNo(bool valore) { return valore ? "sì" : "no"; }

class Foglio {
 public:
  Foglio(const DatiRete& rete, const EsitoComando& esito)
      : rete_(rete), e_(esito), hcm_(rete.metodo == MetodoCalcolo::Hcm2000) {}

  DettaglioCalcolo Componi() {
    Ingressi();
    Formazione();
    if (e_.tappa != Tappa::Nessuna) {
      for (size_t i = 0; i < e_.stato.gruppi.size(); ++i) Gruppo(i);
      if (hcm_) SinistrePermesse();
      for (size_t k = 0; k < e_.stato.fasi.size(); ++k) Fase(k);
      Ciclo();
      Verdi();
    }
    if (e_.Completo()) {
      for (size_t i = 0; i < e_.stato.gruppi.size(); ++i) Verifica(i);
      Intersezione();
    } else {
      Nuova("Calcolo interrotto");
      Riga({"Errore", "", DescriviLuogo(e_.luogoErrore), e_.errore, ""});
    }
    return std::move(foglio_);
  }

 private:
  void Nuova(std::string titolo) { foglio_.push_back({std::move(titolo), {}}); }
  void Riga(RigaDettaglio riga) { foglio_.back().righe.push_back(std::move(riga)); }
  void Valore(RigaDettaglio riga, std::string campo, int gruppo = -1, int fase = -1) {
    riga.campo = std::move(campo);
    riga.gruppo = gruppo;
    riga.fase = fase;
    Riga(std::move(riga));
  }
  const std::string& Cella(int manovra, int colonna) const {
    return rete_.tabellaDati[static_cast<size_t>(manovra - 1)][static_cast<size_t>(colonna)];
  }
  std::string Dato(int manovra, int colonna) const { return A(Pulito(Cella(manovra, colonna))); }
  std::string Par(std::string DatiRete::*campo) const { return A(Pulito(rete_.*campo)); }

  void Ingressi() {
    Nuova("Dati della rete");
    Riga({std::string(DescrizioneDi(CampoRete::NomeRete).descrizione), "", "", rete_.nomeRete, ""});
    for (const DescrizioneParametro& p : Parametri) {
      const DescrizioneCampo& d = DescrizioneDi(p.voce);
      Riga({std::string(d.descrizione), std::string(d.simbolo), "", Pulito(rete_.*p.campo),
            std::string(d.unita)});
    }
    if (!hcm_) return;
    const DescrizioneCampo& d = DescrizioneDi(CampoRete::VerdeMinimoFase);
    for (size_t k = 0; k < rete_.verdeMinimoFase.size(); ++k)
      Riga({std::string(d.descrizione) + " " + std::to_string(k + 1),
            "V Min," + std::to_string(k + 1), "", Pulito(rete_.verdeMinimoFase[k]),
            std::string(d.unita)});
    Valore(
        {std::string(DescrizioneDi(CampoRete::Metodo).descrizione), "", "", "HCM 2000 cap. 16", ""},
        "Metodo");
  }

  void Formazione() {
    Nuova("Gruppi di corsie");
    for (int sinistra : SinistreInOrdineDiCalcolo) {
      const DescrizioneApproccio& a = Approcci[static_cast<size_t>(IndiceApproccio(sinistra))];
      const std::vector<GruppoCorsie> gruppi = GruppiDiConfigurazione(sinistra, rete_.*a.campo);
      const std::string manovre = Manovre({sinistra, sinistra + 1, sinistra + 2});
      if (gruppi.empty()) {
        Riga({"Approccio " + std::string(a.direzione), "configurazione",
              "manovre " + manovre + " senza gruppo: le loro celle non sono lette", "nessuna", ""});
        continue;
      }
      Riga({"Approccio " + std::string(a.direzione), "configurazione", "manovre " + manovre,
            std::string(TestoConfigurazione(rete_.*a.campo)), ""});
      for (const GruppoCorsie& g : gruppi) {
        std::string fonte = "dati dalla riga della manovra " + std::to_string(g.Capofila());
        if (g.manovre.size() == 2)
          fonte += "; dalla manovra " + std::to_string(g.manovre[1]) + " solo il flusso";
        if (g.manovre.size() == 3)
          fonte += "; dalle manovre " + std::to_string(g.manovre[1]) + " e " +
                   std::to_string(g.manovre[2]) + " solo il flusso";
        Riga({"Gruppo " + g.etichetta, Tipo(g), fonte, "capofila " + std::to_string(g.Capofila()),
              ""});
      }
    }
  }

  // The parking manoeuvres as typed, or the bound that replaced them.
  std::string NmContate(int capofila, const std::string& testo) const {
    const double Nm = RealeDaCella(rete_, capofila, ColParcheggi);
    const double contate = ManovreDiParcheggioContate(Nm);
    return contate == Nm ? A(Pulito(testo)) : AB(contate);
  }

  void Gruppo(size_t i) {
    const GruppoCorsie& g = e_.stato.gruppi[i];
    const int gi = static_cast<int>(i);
    const int c = g.Capofila();
    const DescrizioneApproccio& a = ApproccioDiManovra(c);
    Nuova("Gruppo " + g.etichetta + " — " + std::string(a.direzione) + ", " +
          std::string(TestoConfigurazione(rete_.*a.campo)));
    const std::string riga = ", manovra " + std::to_string(c);

    const std::string W = Dato(c, ColLarghezza), G = Dato(c, ColPendenza),
                      HV = Dato(c, ColVeicoliPesanti), NB = Dato(c, ColFermateBus);
    const std::string& testoN = Cella(c, ColNumeroCorsie);
    const std::string N = A(Pulito(NumeroCorsieLetto(testoN)));
    const std::string& testoNm = Cella(c, ColParcheggi);
    const std::string& area = Cella(c, ColTipoArea);
    Riga({"Larghezza corsia", "W", "L corsie" + riga, W, "m"});
    Riga({"Pendenza", "G", "Pendenza" + riga, G, "%"});
    Riga({"Veicoli pesanti", "HV", "Veic. Pes." + riga, HV, "%"});
    Riga({"Numero di corsie", "N",
          "N corsie" + riga +
              (NumeroCorsieLetto(testoN) != testoN ? " (vuota o \"0\": letta 1)" : ""),
          N, ""});
    Riga({"Manovre di parcheggio", "Nm", "N parc." + riga, Pulito(testoNm), "/h"});
    Riga({"Fermate bus", "NB", "N F.bus" + riga, NB, "/h"});
    Riga({"Tipo area", "area", "Tipo Area" + riga, "\"" + area + "\"", ""});

    std::vector<std::string> testi;
    for (int m : g.manovre) testi.push_back(Dato(m, ColFlusso));
    const double M = g.flussoMassimo;
    const double S = g.Q;
    const std::string QL = g.sinistra ? testi.front() : "", QR = g.destra ? testi.back() : "";

    if (g.Condiviso()) {
      std::vector<std::string> simboli;
      for (size_t j = 0; j < g.manovre.size(); ++j) {
        const int m = g.manovre[j];
        simboli.push_back(SimboloFlusso(m));
        Riga({"Flusso della manovra " + std::to_string(m), SimboloFlusso(m),
              "Flusso, manovra " + std::to_string(m), testi[j], "v/h"});
      }
      Valore({"Flusso del gruppo", "Q = S = " + Unisci(simboli, " + "), Unisci(testi, " + "),
              I(Arrotonda(g.Q)), "v/h"},
             "Q", gi);
      Riga({"Flusso massimo", "M = max(" + Unisci(simboli, ", ") + ")",
            "max(" + Unisci(testi, ", ") + ")", B(M), "v/h"});
    } else {
      Valore({"Flusso del gruppo", "Q = " + SimboloFlusso(c),
              "Flusso" + riga + ": " + testi.front(), I(Arrotonda(g.Q)), "v/h"},
             "Q", gi);
    }

    const auto fattore = [&](double Fattori::*f, size_t n, const std::string& descrizione,
                             std::string formula, std::string sostituzione) {
      const double u = g.fattoriGrezzi.*f;
      const std::string nome(NomiFattori[n]);
      const bool sopra = u > 1 && !FattoreOltreUno(rete_.metodo, n);
      if (sopra || u < 0.05) {
        Riga({descrizione, std::move(formula), std::move(sostituzione), D3(u), ""});
        Valore({descrizione + " limitato", nome + (sopra ? " ≤ 1" : " ≥ 0.05"), "",
                D3(g.fattori.*f), ""},
               nome, gi);
      } else {
        Valore({descrizione, std::move(formula), std::move(sostituzione), D3(g.fattori.*f), ""},
               nome, gi);
      }
    };
    fattore(&Fattori::Fb, 0, "Fattore larghezza corsia", "Fb = (W − 3.6) / 9 + 1",
            "(" + W + " − 3.6) / 9 + 1");
    fattore(&Fattori::Fi, 1, "Fattore pendenza", "Fi = 1 − G / 200", "1 − " + G + " / 200");
    fattore(&Fattori::Ftp, 2, "Fattore veicoli pesanti",
            "Ftp = 100 / (HV × (ET − 1) + 100), ET = 2", "100 / (" + HV + " × (2 − 1) + 100)");
    if (testoNm == "0")
      fattore(&Fattori::Fp, 3, "Fattore parcheggio", "Fp = 1 con N parc. \"0\"", "");
    else if (hcm_)
      fattore(&Fattori::Fp, 3, "Fattore parcheggio",
              "Fp = (N − Nm × 18 / 3600 − 0.1) / N, Nm fra 0 e 180",
              "(" + N + " − " + NmContate(c, testoNm) + " × 18 / 3600 − 0.1) / " + N);
    else
      fattore(&Fattori::Fp, 3, "Fattore parcheggio", "Fp = (N − Nm × 18 / 3600 − 0.1) / N",
              "(" + N + " − " + A(Pulito(testoNm)) + " × 18 / 3600 − 0.1) / " + N);
    fattore(&Fattori::Fbus, 4, "Fattore fermate bus", "Fbus = (N − NB × 14.4 / 3600) / N",
            "(" + N + " − " + NB + " × 14.4 / 3600) / " + N);
    fattore(&Fattori::Fa, 5, "Fattore tipo area", "Fa = 0.9 con Tipo Area \"cda\", altrimenti 1",
            "\"" + area + "\"");
    if (hcm_)
      fattore(&Fattori::Fu, 6, "Fattore utilizzo corsie",
              "Fu predefinito per N corsie (HCM 2000, Exhibit 10-23): 1 con ceil(N) ≤ 1; " +
                  UtilizzoDelTipo(g),
              "ceil(" + N + ") = " + AB(std::ceil(g.N)));
    else if (!g.Condiviso())
      fattore(&Fattori::Fu, 6, "Fattore utilizzo corsie", "Fu = 1 nei gruppi esclusivi", "");
    else if (M > 0)
      fattore(&Fattori::Fu, 6, "Fattore utilizzo corsie", "Fu = S / (N × M)",
              AB(S) + " / (" + N + " × " + AB(M) + ")");
    else
      fattore(&Fattori::Fu, 6, "Fattore utilizzo corsie", "Fu = 0 con M ≤ 0", "M = " + B(M));
    if (!g.destra)
      fattore(&Fattori::Fd, 7, "Fattore svolta a destra", "Fd = 1 senza svolta a destra", "");
    else if (!g.Condiviso())
      fattore(&Fattori::Fd, 7, "Fattore svolta a destra", "Fd = 0.85 nella destra esclusiva", "");
    else if (S > 0 && CoefficienteDestraCondivisa(rete_, c, g.N) != 0.15)
      fattore(&Fattori::Fd, 7, "Fattore svolta a destra",
              "Fd = 1 − (Q_R / S) × 0.135 con una corsia sola nell'approccio",
              "1 − (" + QR + " / " + AB(S) + ") × 0.135");
    else if (S > 0)
      fattore(&Fattori::Fd, 7, "Fattore svolta a destra", "Fd = 1 − (Q_R / S) × 0.15",
              "1 − (" + QR + " / " + AB(S) + ") × 0.15");
    else
      fattore(&Fattori::Fd, 7, "Fattore svolta a destra", "Fd = 0 con S ≤ 0", "S = " + B(S));
    if (hcm_ && g.sinistra)
      Riga({"Svolta a sinistra",
            "permessa se ogni fase che la segna segna anche il diritto opposto",
            FasiDellaSinistra(c), TestoServizio(g.servizio), ""});
    if (hcm_ && g.servizio == ServizioSinistra::Permessa)
      fattore(&Fattori::Fs, 8, "Fattore svolta a sinistra permessa",
              "Fs = fLT, procedura della svolta a sinistra permessa (HCM 2000, cap. 16, "
              "appendice C)",
              "fLT del gruppo " + g.etichetta + ", ultimo giro");
    else if (!g.sinistra)
      fattore(&Fattori::Fs, 8, "Fattore svolta a sinistra", "Fs = 1 senza svolta a sinistra", "");
    else if (!g.Condiviso())
      fattore(&Fattori::Fs, 8, "Fattore svolta a sinistra", "Fs = 0.95 nella sinistra esclusiva",
              "");
    else if (S > 0)
      fattore(&Fattori::Fs, 8, "Fattore svolta a sinistra", "Fs = 1 / ((Q_L / S) × 0.05 + 1)",
              "1 / ((" + QL + " / " + AB(S) + ") × 0.05 + 1)");
    else
      fattore(&Fattori::Fs, 8, "Fattore svolta a sinistra", "Fs = 0 con S ≤ 0", "S = " + B(S));

    std::string prodotto = Par(&DatiRete::fso);
    if (hcm_) prodotto += " × " + N;
    for (double Fattori::*f : ElencoFattori) prodotto += " × " + AB(g.fattori.*f);
    Valore({"Flusso di saturazione",
            hcm_ ? "FS = FSo × N × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs, arrotondato (0 "
                   "se non è un numero)"
                 : "FS = FSo × Fb × Fi × Ftp × Fp × Fbus × Fa × Fu × Fd × Fs, arrotondato (0 se "
                   "non è un numero)",
            prodotto, I(g.FS), "v/h"},
           "FS", gi);
    if (g.FS >= 1)
      Valore({"Rapporto di flusso", "Gamma = Q / FS", AB(g.Q) + " / " + I(g.FS), D3(g.Gamma), ""},
             "Gamma", gi);
    else
      Valore({"Rapporto di flusso", "Gamma = 0 con FS < 1", "FS = " + I(g.FS), D3(g.Gamma), ""},
             "Gamma", gi);
  }

  // "fase 1 con 5, fase 2 senza 5": the phases that mark the left turn,
  // with or without the opposing through.
  std::string FasiDellaSinistra(int sinistra) const {
    const int opposto = ((sinistra - 1) / 3 % 2 == 0 ? sinistra + 3 : sinistra - 3) + 1;
    std::vector<std::string> fasi;
    for (size_t k = 0; k < e_.stato.fasi.size(); ++k) {
      const std::vector<int>& m = e_.stato.fasi[k].manovre;
      if (std::find(m.begin(), m.end(), sinistra) == m.end()) continue;
      const bool con = std::find(m.begin(), m.end(), opposto) != m.end();
      fasi.push_back("fase " + std::to_string(k + 1) + (con ? " con " : " senza ") +
                     std::to_string(opposto));
    }
    return fasi.empty() ? "nessuna fase" : Unisci(fasi, ", ");
  }

  std::string Etichette(const std::vector<int>& gruppi) const {
    std::vector<std::string> etichette;
    for (int j : gruppi) etichette.push_back(e_.stato.gruppi[static_cast<size_t>(j)].etichetta);
    return etichette.empty() ? "nessuno" : Unisci(etichette, "; ");
  }

  // The procedure of the round that stands, step by step, then the rounds.
  void SinistrePermesse() {
    const IterazioneSinistre& it = e_.sinistre;
    if (it.giri.empty()) return;
    for (const ProceduraSinistra& p : it.giri.back().procedure) Procedura(p, it.giri.size() - 1);
    Giri();
  }

  void Procedura(const ProceduraSinistra& p, size_t giro) {
    const StatoFasatura& s = e_.stato;
    const GruppoCorsie& g = s.gruppi[static_cast<size_t>(p.gruppo)];
    Nuova("Svolta a sinistra permessa — gruppo " + g.etichetta + ", giro " + std::to_string(giro));
    Riga({"Corsie della svolta", "esclusiva se la svolta è un gruppo da sola", Tipo(g),
          p.esclusiva ? "esclusiva" : "condivisa", ""});
    Riga({"Approccio a una corsia", "configurazione \"1 corsia\" e N = 1", "N = " + AB(g.N),
          SiNo(p.monocorsia), ""});
    Riga({"Flusso della svolta", "vLT", "Flusso, manovra " + std::to_string(g.Capofila()), B(p.vLT),
          "v/h"});
    Riga({"Flusso del gruppo", "v = Q", "", B(p.v), "v/h"});
    Riga({"Quota di svolte nel gruppo", "PLT = vLT / v, fra 0 e 1 (0 con v ≤ 0)",
          AB(p.vLT) + " / " + AB(p.v), B(p.PLT), ""});
    Riga({"Gruppi opposti", "gruppi dell'approccio opposto con il diritto o la destra", "",
          Etichette(p.gruppiOpposti), ""});
    std::vector<std::string> flussi, corsie;
    for (int j : p.gruppiOpposti) {
      flussi.push_back(AB(s.gruppi[static_cast<size_t>(j)].Q));
      corsie.push_back(AB(s.gruppi[static_cast<size_t>(j)].N));
    }
    Riga({"Flusso opposto", "vo = somma dei Q dei gruppi opposti", Unisci(flussi, " + "), B(p.vo),
          "v/h"});
    Riga({"Svolte a sinistra opposte nei gruppi opposti",
          "vLTo = flusso della sinistra opposta se condivide le loro corsie, altrimenti 0", "",
          B(p.vLTo), "v/h"});
    Riga({"Quota di svolte nel flusso opposto", "PLTo = vLTo / vo, fra 0 e 1 (0 con vo ≤ 0)",
          AB(p.vLTo) + " / " + AB(p.vo), B(p.PLTo), ""});
    Riga({"Corsie opposte", "No = somma degli N dei gruppi opposti", Unisci(corsie, " + "), B(p.No),
          ""});
    Riga({"Approccio opposto a una corsia", "configurazione \"1 corsia\" e N = 1", "",
          SiNo(p.monocorsiaOpposta), ""});
    Riga({"Utilizzo delle corsie opposte",
          "fLUo = Fu predefinito di diritto o condiviso a ceil(No) (HCM 2000, Exhibit 10-23)",
          "ceil(" + AB(p.No) + ") = " + AB(std::ceil(p.No)), B(p.fLUo), ""});
    Riga({"Corsie del gruppo", "Nf = N, almeno 1", AB(g.N), B(p.Nf), ""});
    const std::string precedente = "giro " + std::to_string(giro - 1);
    Riga({"Ciclo", "C del giro precedente", precedente, B(p.C), "s"});
    Riga({"Verde visto del gruppo", "G = somma di Verde + (Giallo + Rosso) fra le fasi servite",
          precedente, B(p.G), "s"});
    Riga({"Verde efficace del gruppo", "g = G + Giallo dell'ultima fase − P, per corsa", precedente,
          B(p.g), "s"});
    Riga({"Verde efficace del diritto opposto", "go (0 senza gruppo)",
          p.gruppoDirittoOpposto < 0
              ? "nessun gruppo"
              : precedente + ", gruppo " +
                    s.gruppi[static_cast<size_t>(p.gruppoDirittoOpposto)].etichetta,
          B(p.go), "s"});
    Riga({"Tempo perso", "tL = P", Par(&DatiRete::perditempo), B(p.tL), "s"});
    if (p.degenere) {
      Riga({"Fattore medio", "fm = 1 con C ≤ 0 o g ≤ 0", "C = " + B(p.C) + ", g = " + B(p.g),
            B(p.fm), ""});
    } else {
      PassiProcedura(p);
    }
    const std::string Nf = AB(p.Nf);
    if (p.esclusiva)
      Riga({"Fattore svolta a sinistra permessa", "fLT = fm", "", D3(p.fLT), ""});
    else
      Riga({"Fattore svolta a sinistra permessa", "fLT = (fm + 0.91 × (Nf − 1)) / Nf",
            "(" + AB(p.fm) + " + 0.91 × (" + Nf + " − 1)) / " + Nf, D3(p.fLT), ""});
  }

  void PassiProcedura(const ProceduraSinistra& p) {
    Riga({"Svolte per ciclo", "LTC = vLT × C / 3600, almeno 0",
          AB(p.vLT) + " × " + AB(p.C) + " / 3600", B(p.LTC), ""});
    Riga({"Flusso opposto per corsia e ciclo",
          "volc = vo × C / (3600 × No × fLUo), almeno 0 (0 con denominatore ≤ 0)",
          AB(p.vo) + " × " + AB(p.C) + " / (3600 × " + AB(p.No) + " × " + AB(p.fLUo) + ")",
          B(p.volc), ""});
    if (p.esclusiva)
      Riga({"Verde prima del blocco", "gf = 0 nella corsia esclusiva", "", B(p.gf), "s"});
    else if (p.monocorsia)
      Riga({"Verde prima del blocco", "gf = G × exp(−0.860 × LTC^0.629) − tL, fra 0 e g",
            AB(p.G) + " × exp(−0.860 × " + AB(p.LTC) + "^0.629) − " + AB(p.tL), B(p.gf), "s"});
    else
      Riga({"Verde prima del blocco", "gf = G × exp(−0.882 × LTC^0.717) − tL, fra 0 e g",
            AB(p.G) + " × exp(−0.882 × " + AB(p.LTC) + "^0.717) − " + AB(p.tL), B(p.gf), "s"});
    Riga({"Rapporto di plotone opposto",
          "Rpo = 1, arrivi isolati (tipo 3, HCM 2000, Exhibit "
          "16-11)",
          "", B(p.Rpo), ""});
    Riga({"Rapporto di coda opposta", "qro = 1 − Rpo × go / C, almeno 0",
          "1 − " + AB(p.Rpo) + " × " + AB(p.go) + " / " + AB(p.C), B(p.qro), ""});
    if (p.monocorsiaOpposta)
      Riga({"Verde della coda opposta", "gq = 4.943 × volc^0.762 × qro^1.061 − tL, fra 0 e g",
            "4.943 × " + AB(p.volc) + "^0.762 × " + AB(p.qro) + "^1.061 − " + AB(p.tL), B(p.gq),
            "s"});
    else
      Riga({"Verde della coda opposta",
            "gq = volc × qro / (0.5 − volc × (1 − qro) / go) − tL, fra 0 e g (g con "
            "denominatore ≤ 0)",
            AB(p.volc) + " × " + AB(p.qro) + " / (0.5 − " + AB(p.volc) + " × (1 − " + AB(p.qro) +
                ") / " + AB(p.go) + ") − " + AB(p.tL),
            B(p.gq), "s"});
    Riga({"Verde permesso libero", "gu = g − gq se gq ≥ gf, altrimenti g − gf",
          AB(p.g) + " − " + AB(p.gq >= p.gf ? p.gq : p.gf), B(p.gu), "s"});
    Riga({"Svolte fra gf e gq", "n = (gq − gf) / 2, almeno 0",
          "(" + AB(p.gq) + " − " + AB(p.gf) + ") / 2", B(p.n), ""});
    Riga({"Quota di diritti opposti", "PTHo = 1 − PLTo", "1 − " + AB(p.PLTo), B(p.PTHo), ""});
    Riga({"Equivalente della svolta",
          std::string("EL1 dalla tabella della corsia ") +
              (p.esclusiva ? "esclusiva" : "condivisa") +
              " (HCM 2000, Exhibit C16-3), lineare fra i punti, a vo / fLUo",
          AB(p.vo) + " / " + AB(p.fLUo), B(p.EL1), ""});
    if (p.esclusiva)
      Riga({"Quota di svolte nella corsia", "PL = 1 nella corsia esclusiva", "", B(p.PL), ""});
    else
      Riga({"Quota di svolte nella corsia",
            "PL = PLT × (1 + (Nf − 1) × g / (gf + gu / EL1 + 4.24)), al più 1",
            AB(p.PLT) + " × (1 + (" + AB(p.Nf) + " − 1) × " + AB(p.g) + " / (" + AB(p.gf) + " + " +
                AB(p.gu) + " / " + AB(p.EL1) + " + 4.24))",
            B(p.PL), ""});
    Riga({"Minimo delle svolte a fine verde", "fmin = 2 × (1 + PL) / g",
          "2 × (1 + " + AB(p.PL) + ") / " + AB(p.g), B(p.fmin), ""});
    const std::string libero = "(" + AB(p.gu) + " / " + AB(p.g) + ") × 1 / (1 + " + AB(p.PL) +
                               " × (" + AB(p.EL1) + " − 1))";
    if (p.monocorsiaOpposta) {
      Riga({"Equivalente mentre la coda opposta si scarica",
            "EL2 = (1 − PTHo^n) / PLTo (n con PLTo = 0), almeno 1",
            "(1 − " + AB(p.PTHo) + "^" + AB(p.n) + ") / " + AB(p.PLTo), B(p.EL2), ""});
      Riga({"Fattore medio",
            "fm = gf / g + (max(gq − gf, 0) / g) × 1 / (1 + PL × (EL2 − 1)) + (gu / g) × 1 / (1 "
            "+ PL × (EL1 − 1))",
            AB(p.gf) + " / " + AB(p.g) + " + (" + AB(std::max(p.gq - p.gf, 0.0)) + " / " + AB(p.g) +
                ") × 1 / (1 + " + AB(p.PL) + " × (" + AB(p.EL2) + " − 1)) + " + libero,
            B(p.fmCalcolato), ""});
    } else {
      Riga({"Fattore medio", "fm = gf / g + (gu / g) × 1 / (1 + PL × (EL1 − 1))",
            AB(p.gf) + " / " + AB(p.g) + " + " + libero, B(p.fmCalcolato), ""});
    }
    Riga({"Fattore medio limitato", "fm fra fmin e 1 (1 se fmin > 1)",
          "fmin = " + B(p.fmin) + ", fm = " + B(p.fmCalcolato), B(p.fm), ""});
  }

  void Giri() {
    const IterazioneSinistre& it = e_.sinistre;
    Nuova("Giri delle svolte a sinistra permesse");
    Riga({"Svolte permesse", "gruppi con la svolta a sinistra permessa", "", Etichette(it.gruppi),
          ""});
    for (size_t r = 0; r < it.giri.size(); ++r) {
      const GiroSinistre& giro = it.giri[r];
      std::vector<std::string> fattori, verdi;
      for (size_t j = 0; j < it.gruppi.size(); ++j)
        fattori.push_back("gruppo " + e_.stato.gruppi[static_cast<size_t>(it.gruppi[j])].etichetta +
                          ": Fs " + D3(giro.Fs[j]) + ", FS " + I(giro.FS[j]));
      for (int32_t v : giro.verdi) verdi.push_back(AI(v));
      const std::string esito = r == 0 ? "fattori protetti"
                                : giro.ripetuto
                                    ? "ciclo e verdi uguali al giro precedente: assestato"
                                    : "ciclo o verdi cambiati";
      Riga({"Giro " + std::to_string(r), Unisci(fattori, "; "),
            "Verde " + Unisci(verdi, ", ") + "; " + esito, I(giro.ciclo), "s"});
    }
    const int ultimo = static_cast<int>(it.giri.size()) - 1;
    Riga({"Esito dei giri",
          "si ripete fattore → FS → tempi fino a ciclo e verdi uguali, al più " +
              std::to_string(IterazioneSinistre::GiriMassimi) + " giri",
          "",
          it.assestata ? "assestati al giro " + std::to_string(ultimo)
                       : "non assestati: vale il giro " + std::to_string(ultimo),
          ""});
  }

  void Fase(size_t k) {
    const StatoFasatura& s = e_.stato;
    const strevola::Fase& f = s.fasi[k];
    const int fk = static_cast<int>(k);
    Nuova("Fase " + std::to_string(k + 1));
    Riga({"Manovre segnate", "", "", f.manovre.empty() ? "nessuna" : Manovre(f.manovre), ""});
    for (int m : f.manovre)
      if (s.gruppoDellaManovra[static_cast<size_t>(m)] < 0)
        Riga({"Manovra " + std::to_string(m), "senza gruppo di corsie", MessaggioGammaCritici(),
              "esclusa", ""});
    std::vector<std::string> gamma;
    for (int j : f.gruppi) {
      const GruppoCorsie& g = s.gruppi[static_cast<size_t>(j)];
      gamma.push_back(B(g.Gamma));
      Valore({"Gamma del gruppo " + g.etichetta, "", "", D3(g.Gamma), ""}, "Gamma", j);
    }
    const int critico = f.gruppoCritico;
    const std::string perche = f.gruppi.empty() ? "nessun gruppo"
                               : critico < 0    ? "ogni Gamma è 0"
                                                : "max(" + Unisci(gamma, ", ") + ")";
    Riga({"Gruppo critico", "il Gamma più alto fra i gruppi della fase", perche,
          critico < 0 ? "nessuno" : s.gruppi[static_cast<size_t>(critico)].etichetta, ""});
    Valore({"Rapporto critico", "G.crit = Gamma del gruppo critico, 0 senza", "",
            D3(f.gammaCritico), ""},
           "G.crit", -1, fk);
  }

  void Ciclo() {
    const StatoFasatura& s = e_.stato;
    const ValoriCiclo& v = e_.valori;
    const std::string n = I(static_cast<int64_t>(s.fasi.size()));
    const std::string P = Par(&DatiRete::perditempo), TR = Par(&DatiRete::tuttoRosso),
                      Xc = Par(&DatiRete::xc);
    Nuova("Ciclo");
    Riga({"Numero di fasi", "n", "", n, ""});
    std::vector<std::string> critici;
    for (const strevola::Fase& f : s.fasi) critici.push_back(AB(f.gammaCritico));
    Valore({"Somma dei rapporti critici", "S = somma dei G.crit delle fasi", Unisci(critici, " + "),
            D3(v.S), ""},
           "Somma.G.crit");
    Valore({"Ciclo minimo", "Ciclo.minimo = n × (P + TR) / (1 − S), arrotondato",
            n + " × (" + P + " + " + TR + ") / (1 − " + AB(v.S) + ")", I(v.cicloMinimo), "s"},
           "Ciclo.minimo");
    const bool saturo = Saturazione(v.Xc, v.S);
    Riga({"Controllo di saturazione", "Xc > S", Xc + (saturo ? " ≤ " : " > ") + AB(v.S),
          saturo ? "non superato: " + MessaggioSaturazione(v.Xc, v.S) : "superato", ""});
    Valore({"Ciclo base", "Ciclo.base = Xc × n × (P + TR) / (Xc − S), arrotondato",
            Xc + " × " + n + " × (" + P + " + " + TR + ") / (" + Xc + " − " + AB(v.S) + ")",
            I(v.cicloBase), "s"},
           "Ciclo.base");
    const int32_t L = v.tempoPerso;
    Riga({"Tempo perso", "L = n × (P + TR), arrotondato", n + " × (" + P + " + " + TR + ")", I(L),
          "s"});
    Valore({"Somma dei verdi efficaci", "Somma.VE = Ciclo.base − L",
            AI(v.cicloBase) + " − " + AI(L), I(v.sommaVE), "s"},
           "Somma.VE");
  }

  void Verdi() {
    const StatoFasatura& s = e_.stato;
    const ValoriCiclo& v = e_.valori;
    Nuova("Verdi");
    for (size_t k = 0; k < s.fasi.size(); ++k) {
      const strevola::Fase& f = s.fasi[k];
      const int fk = static_cast<int>(k);
      const std::string di = " della fase " + std::to_string(k + 1);
      Valore({"Quota" + di, "G.prop = G.crit / S", AB(f.gammaCritico) + " / " + AB(v.S),
              D3(f.gammaProp), ""},
             "G.prop", -1, fk);
      Valore({"Verde efficace" + di, "VE = G.prop × Somma.VE, arrotondato",
              AB(f.gammaProp) + " × " + AI(v.sommaVE), I(f.VE), "s"},
             "VE", -1, fk);
    }
    const std::string Vmin = Par(&DatiRete::verdeMinimo);
    std::string sostituzione = "senza fasi";
    if (hcm_) {
      MinimiDiFase();
    } else if (!s.fasi.empty()) {
      std::vector<std::string> ve;
      for (const strevola::Fase& f : s.fasi) ve.push_back(AI(f.VE));
      Riga({"Verde efficace minimo", "il più piccolo VE", "min(" + Unisci(ve, ", ") + ")",
            v.conVEminimo ? I(v.VEminimo) : "nessuno", "s"});
      if (!v.conVEminimo)
        sostituzione = "";
      else
        sostituzione = Vmin + (v.Vmin > v.VEminimo ? " − " : " ≤ ") + AI(v.VEminimo);
    }
    if (hcm_) {
      std::vector<std::string> aggiunte;
      for (const strevola::Fase& f : s.fasi) aggiunte.push_back(AI(f.aggiunta));
      Valore({"Aggiunta verde", "AggiuntaVerde = somma delle aggiunte delle fasi",
              s.fasi.empty() ? sostituzione : Unisci(aggiunte, " + "), I(v.aggiuntaVerde), "s"},
             "AggiuntaVerde");
    } else {
      Valore({"Aggiunta verde",
              "AggiuntaVerde = V Min − VE minimo, arrotondato, se V Min > VE minimo; altrimenti 0",
              sostituzione, I(v.aggiuntaVerde), "s"},
             "AggiuntaVerde");
    }
    const std::string P = Par(&DatiRete::perditempo), Y = Par(&DatiRete::giallo),
                      TR = Par(&DatiRete::tuttoRosso);
    std::vector<std::string> durate;
    for (size_t k = 0; k < s.fasi.size(); ++k) {
      const strevola::Fase& f = s.fasi[k];
      const int fk = static_cast<int>(k);
      const std::string di = " della fase " + std::to_string(k + 1);
      if (hcm_)
        Valore({"Verde efficace garantito" + di, "VE.gar = VE + aggiunta della fase",
                AI(f.VE) + " + " + AI(f.aggiunta), I(f.VEgarantito), "s"},
               "VE.gar", -1, fk);
      else
        Valore({"Verde efficace garantito" + di,
                "VE.gar = VE + AggiuntaVerde, la stessa per ogni fase",
                AI(f.VE) + " + " + AI(v.aggiuntaVerde), I(f.VEgarantito), "s"},
               "VE.gar", -1, fk);
      Valore({"Verde" + di, "Verde = VE.gar + arrotondamento di (P − Giallo)",
              AI(f.VEgarantito) + " + (" + P + " − " + Y + ")", I(f.verde), "s"},
             "Verde", -1, fk);
      Valore({"Giallo" + di, "Giallo arrotondato", Y, I(f.giallo), "s"}, "Giallo", -1, fk);
      Valore({"Rosso" + di, "Rosso = TR arrotondato", TR, I(f.rosso), "s"}, "Rosso", -1, fk);
      durate.push_back("(" + AI(f.verde) + " + " + AI(f.giallo) + " + " + AI(f.rosso) + ")");
    }
    Valore({"Ciclo adottato", "Ciclo.reale = somma di Verde + Giallo + Rosso delle fasi",
            Unisci(durate, " + "), I(s.cicloReale), "s"},
           "Ciclo.reale");
  }

  // Each phase against its own minimum.
  void MinimiDiFase() {
    const StatoFasatura& s = e_.stato;
    for (size_t k = 0; k < s.fasi.size(); ++k) {
      const strevola::Fase& f = s.fasi[k];
      const std::string di = " della fase " + std::to_string(k + 1);
      Riga({"Verde minimo" + di,
            "V Min," + std::to_string(k + 1) + " se dato e > 0, altrimenti V Min",
            f.minimoDiFase
                ? "V Min fase " + std::to_string(k + 1) + " = " + Pulito(rete_.verdeMinimoFase[k])
                : "V Min = " + Par(&DatiRete::verdeMinimo),
            B(f.verdeMinimo), "s"});
      const double VE = static_cast<double>(f.VE);
      Riga({"Aggiunta" + di, "aggiunta = V Min,i − VE, arrotondata, se V Min,i > VE; altrimenti 0",
            AB(f.verdeMinimo) + (f.verdeMinimo > VE ? " − " : " ≤ ") + AI(f.VE), I(f.aggiunta),
            "s"});
    }
  }

  void Verifica(size_t i) {
    const StatoFasatura& s = e_.stato;
    const GruppoCorsie& g = s.gruppi[i];
    const RigaVerifica& r = e_.verifica.righe[i];
    const int gi = static_cast<int>(i);
    const std::string C = I(s.cicloReale);
    Nuova("Verifica del gruppo " + g.etichetta);

    const int ultima = g.faseVerde;
    std::string rv;
    if (hcm_) {
      VerdeAttraversoLeFasi(e_.verifica.verdi[i], r, gi);
    } else if (ultima < 0) {
      rv = "nessuna fase serve il gruppo";
    } else if (s.cicloReale <= 0) {
      rv = "ciclo " + C + ": RV resta 0";
    } else {
      const strevola::Fase& f = s.fasi[static_cast<size_t>(ultima)];
      rv = "fase " + std::to_string(ultima + 1) + ": (" + AI(f.verde) + " + " + AI(f.giallo) +
           " − " + Par(&DatiRete::perditempo) + ") / " + C;
    }
    if (!hcm_)
      Valore(
          {"Rapporto di verde",
           "RV = (Verde + Giallo − P) / C, dall'ultima fase che serve il gruppo", rv, D3(r.RV), ""},
          "RV", gi);
    Valore({"Capacità", "capacità = FS × RV, arrotondata", I(g.FS) + " × " + AB(r.RV),
            I(r.capacita), "v/h"},
           "capac.", gi);
    if (r.capacita > 0)
      Valore({"Grado di saturazione", "x = Q / capacità", AB(g.Q) + " / " + I(r.capacita), D3(r.x),
              ""},
             "x", gi);
    else
      Valore({"Grado di saturazione", "x = 0 con capacità ≤ 0", "", D3(r.x), ""}, "x", gi);
    const std::string T = Par(&DatiRete::periodoAnalisi);
    if (g.Q > 0) {
      const double m = r.x < 1.0 ? r.x : 1.0;
      const std::string uniforme =
          C + " × 0.5 × (1 − " + AB(r.RV) + ")² / (1 − " + AB(m) + " × " + AB(r.RV) + ")";
      if (hcm_ && (r.PF != 1.0 || r.Qb > 0.0))
        RitardoUniformeDelCapitolo(g, r, gi, uniforme);
      else
        Valore({"Ritardo uniforme", "d1 = C × 0.5 × (1 − RV)² / (1 − min(x, 1) × RV)", uniforme,
                D2(r.d1), "s"},
               "d1", gi);
      const std::string x = AB(r.x);
      Valore(
          {"Ritardo incrementale", "d2 = T × 900 × (x − 1 + √((x − 1)² + 4 × x / (capacità × T)))",
           T + " × 900 × (" + x + " − 1 + √((" + x + " − 1)² + 4 × " + x + " / (" + AI(r.capacita) +
               " × " + T + ")))",
           D2(r.d2), "s"},
          "d2", gi);
    } else {
      Valore({"Ritardo uniforme", "d1 = 0 senza flusso", "", D2(r.d1), "s"}, "d1", gi);
      Valore({"Ritardo incrementale", "d2 = 0 senza flusso", "", D2(r.d2), "s"}, "d2", gi);
    }
    const bool d3PerGruppo = e_.verifica.d3PerGruppo;
    if (!d3PerGruppo)
      Valore({"Ritardo per coda iniziale", "d3, dato", "", rete_.d3, "s"}, "d3", gi);
    else if (r.Qb > 0.0)
      Valore({"Ritardo per coda iniziale",
              "d3 = 1800 × Qb × (1 + u) × t / (capacità × T) (HCM 2000, cap. 16, appendice F)",
              "1800 × " + AB(r.Qb) + " × (1 + " + AB(r.uQb) + ") × " + AB(r.tQb) + " / (" +
                  AI(r.capacita) + " × " + T + ")",
              D2(r.d3), "s"},
             "d3", gi);
    else
      Valore({"Ritardo per coda iniziale", "d3 = 0 senza coda iniziale", "", D2(r.d3), "s"}, "d3",
             gi);
    if (g.Q > 0)
      Valore({"Ritardo di controllo", "d = d1 + d2 + d3",
              AB(r.d1) + " + " + AB(r.d2) + " + " + (d3PerGruppo ? AB(r.d3) : Par(&DatiRete::d3)),
              D2(r.d), "s"},
             "d", gi);
    else
      Valore({"Ritardo di controllo", "d = 0 senza flusso", "", D2(r.d), "s"}, "d", gi);
    Valore({"Livello di servizio", FormulaLoS(), Soglia(r.d), std::string(r.LoS), ""}, "LoS", gi);
  }

  // hcm2000 with platoons or an initial queue: du, PF and the d1 they give.
  void RitardoUniformeDelCapitolo(const GruppoCorsie& g, const RigaVerifica& r, int gi,
                                  const std::string& uniforme) {
    const std::string C = I(e_.stato.cicloReale), T = Par(&DatiRete::periodoAnalisi);
    Riga({"Ritardo uniforme senza progressione", "du = C × 0.5 × (1 − RV)² / (1 − min(x, 1) × RV)",
          uniforme, D2(r.du), "s"});
    const std::string approccio(ApproccioDiManovra(g.Capofila()).direzione);
    Riga({"Tipo di arrivo", "AT dell'approccio (3 se non dato)", "Tipo arrivo, " + approccio,
          I(r.tipoArrivo), ""});
    const double Rp = RapportoDiPlotone(r.tipoArrivo);
    Riga({"Fattore di progressione",
          "PF = (1 − min(Rp × RV, 1)) × fPA / (1 − RV), al più 1 per i tipi 3–6 (Exhibit 16-12)",
          "(1 − min(" + AB(Rp) + " × " + AB(r.RV) + ", 1)) × " +
              AB(TipiDiArrivo[static_cast<size_t>(r.tipoArrivo - 1)].fPA) + " / (1 − " +
              AB(r.RV) + ")",
          D3(r.PF), ""});
    if (!(r.Qb > 0.0)) {
      Valore({"Ritardo uniforme", "d1 = du × PF", AB(r.du) + " × " + AB(r.PF), D2(r.d1), "s"},
             "d1", gi);
      return;
    }
    const double xm = r.x < 1.0 ? r.x : 1.0;
    Riga({"Coda iniziale", "Qb = Σ Coda iniz. delle manovre del gruppo", "", B(r.Qb), "v"});
    Riga({"Durata della coda iniziale", "t = min(T, Qb / (capacità × (1 − min(x, 1))))",
          "min(" + T + ", " + AB(r.Qb) + " / (" + AI(r.capacita) + " × (1 − " + AB(xm) + ")))",
          B(r.tQb), "h"});
    Riga({"Parametro di ritardo", "u = 0 con t < T, altrimenti 1 − capacità × T × (1 − min(x, 1)) / Qb",
          "", B(r.uQb), ""});
    Valore({"Ritardo uniforme con coda iniziale",
            "d1 = C × 0.5 × (1 − RV) × t / T + du × PF × (T − t) / T (appendice F)",
            C + " × 0.5 × (1 − " + AB(r.RV) + ") × " + AB(r.tQb) + " / " + T + " + " + AB(r.du) +
                " × " + AB(r.PF) + " × (" + T + " − " + AB(r.tQb) + ") / " + T,
            D2(r.d1), "s"},
           "d1", gi);
  }

  // The runs of consecutive phases that serve the lane group, then RV.
  void VerdeAttraversoLeFasi(const VerdeDelGruppo& verde, const RigaVerifica& r, int gi) {
    const StatoFasatura& s = e_.stato;
    const std::string C = I(s.cicloReale), P = Par(&DatiRete::perditempo);
    const size_t n = s.fasi.size();
    std::vector<std::string> efficaci;
    for (size_t j = 0; j < verde.corse.size(); ++j) {
      const CorsaDiVerde& c = verde.corse[j];
      std::vector<std::string> fasi, parti;
      for (int h = 0; h < c.fasi; ++h) {
        const size_t k = (static_cast<size_t>(c.prima) + static_cast<size_t>(h)) % n;
        const strevola::Fase& f = s.fasi[k];
        fasi.push_back(std::to_string(k + 1));
        parti.push_back(AI(f.verde));
        if (h + 1 < c.fasi)
          parti.push_back("(" + AI(f.giallo) + " + " + AI(f.rosso) + ")");
        else
          parti.push_back(AI(f.giallo));
      }
      Riga({"Verde della corsa " + std::to_string(j + 1) + ", fasi " + Unisci(fasi, ", "),
            "Verde delle fasi + (Giallo + Rosso) fra loro + Giallo dell'ultima − P",
            Unisci(parti, " + ") + " − " + P, B(c.efficace), "s"});
      efficaci.push_back(AB(c.efficace));
    }
    if (verde.corse.empty()) {
      Valore({"Rapporto di verde", "RV = g / C", "nessuna fase serve il gruppo", D3(r.RV), ""},
             "RV", gi);
      return;
    }
    Riga({"Verde efficace del gruppo", "g = somma dei verdi delle corse", Unisci(efficaci, " + "),
          B(verde.g), "s"});
    Valore(
        {"Rapporto di verde", "RV = g / C",
         s.cicloReale > 0 ? AB(verde.g) + " / " + C : "ciclo " + C + ": RV resta 0", D3(r.RV), ""},
        "RV", gi);
  }

  void Intersezione() {
    const double sommaQ = e_.verifica.sommaQ, sommaQd = e_.verifica.sommaQd;
    Nuova("Intersezione");
    Riga({"Somma dei flussi", "ΣQ", "", B(sommaQ), "v/h"});
    Valore({"Ritardo medio", "Ritardo.Medio = Σ(Q × d) / ΣQ, 0 con ΣQ = 0",
            sommaQ > 0 ? AB(sommaQd) + " / " + AB(sommaQ) : "", D3(e_.verifica.ritardoMedio), "s"},
           "Ritardo.Medio");
    Valore({"Livello di servizio medio", FormulaLoS(), Soglia(e_.verifica.ritardoMedio),
            std::string(e_.verifica.LoSMedio), ""},
           "LoS.Medio");
  }

  const DatiRete& rete_;
  const EsitoComando& e_;
  const bool hcm_;  ///< the hcm2000 method: its own formulas where it differs
  DettaglioCalcolo foglio_;
};

}  // namespace

DettaglioCalcolo Dettaglio(const DatiRete& rete, const EsitoComando& esito) {
  DettaglioCalcolo foglio = Foglio(rete, esito).Componi();
  AggiungiDettaglioCode(rete, esito, foglio);
  return foglio;
}

std::string DettaglioInTesto(const DettaglioCalcolo& dettaglio) {
  std::string testo;
  for (size_t i = 0; i < dettaglio.size(); ++i) {
    if (i > 0) testo += '\n';
    testo += dettaglio[i].titolo;
    testo += '\n';
    for (const RigaDettaglio& r : dettaglio[i].righe) {
      for (const std::string* campo : {&r.descrizione, &r.formula, &r.sostituzione, &r.valore}) {
        testo += *campo;
        testo += '\t';
      }
      testo += r.unita;
      testo += '\n';
    }
  }
  return testo;
}

}  // namespace strevola
