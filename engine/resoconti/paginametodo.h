// The report's method page: which method the run follows, the options that
// steer it, the assumptions a reviewer must accept, where the HCM 2000
// method departs from the program's own, and the references. Plain texts,
// so that the layout only places them.
#pragma once

#include <string>
#include <vector>

#include "modello/datirete.h"
#include "resoconti/tabelle.h"

namespace strevola::relazione {

/// The method's name as the first page gives it: "metodo di Strevola" or
/// "HCM 2000 cap. 16".
std::string NomeMetodo(MetodoCalcolo metodo);

struct PaginaMetodo {
  std::vector<std::string> metodo;      ///< paragraphs: what the run computes, in its order
  Tabella opzioni;                      ///< the network's choices that steer the method
  std::vector<std::string> ipotesi;     ///< one assumption each
  std::vector<std::string> differenze;  ///< where hcm2000 departs; empty in the own method
  std::vector<std::string> tralasciato;  ///< hcm2000: what of chapter 16 it does not do, and why
  std::vector<std::string> riferimenti;
};

/// What of HCM 2000 chapter 16 and its appendices the hcm2000 method does
/// not compute, each with the reason and what to do instead.
std::vector<std::string> CapitoloTralasciato();

/// The method page of `rete`, in its method.
PaginaMetodo ComponiPaginaMetodo(const DatiRete& rete);

}  // namespace strevola::relazione
