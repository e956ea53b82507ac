#include "modello/righesconosciute.h"

namespace strevola {
namespace {

constexpr std::string_view TestoFine(RigheSconosciute::Fine fine) {
  switch (fine) {
    case RigheSconosciute::Fine::Lf:
      return "\n";
    case RigheSconosciute::Fine::Cr:
      return "\r";
    case RigheSconosciute::Fine::CrLf:
      break;
  }
  return "\r\n";
}

}  // namespace

RigheSconosciute::RigheSconosciute(std::initializer_list<std::string_view> righe) {
  for (const std::string_view riga : righe) push_back(riga);
}

RigheSconosciute& RigheSconosciute::operator=(std::initializer_list<std::string_view> righe) {
  clear();
  for (const std::string_view riga : righe) push_back(riga);
  return *this;
}

RigheSconosciute::Blocco& RigheSconosciute::Proprio() {
  if (!righe_) {
    righe_ = std::make_shared<Blocco>();
  } else if (righe_.use_count() > 1) {
    righe_ = std::make_shared<Blocco>(*righe_);
  }
  // Only this copy holds the block now.
  return const_cast<Blocco&>(*righe_);
}

void RigheSconosciute::push_back(std::string_view riga, Fine fine) {
  Blocco& b = Proprio();
  b.testo += riga;
  // A line of a few characters, the usual case, takes one byte here.
  uint64_t valore = static_cast<uint64_t>(riga.size()) * 4 + static_cast<uint64_t>(fine);
  while (valore >= 0x80) {
    b.lunghezze += static_cast<char>(0x80 | (valore & 0x7F));
    valore >>= 7;
  }
  b.lunghezze += static_cast<char>(valore);
  ++b.numero;
}

void RigheSconosciute::reserve(size_t byte) {
  Blocco& b = Proprio();
  b.testo.reserve(b.testo.size() + byte);
}

void RigheSconosciute::shrink_to_fit() {
  if (!righe_) return;
  Blocco& b = Proprio();
  // Half the room empty is worth a copy; less is not.
  if (b.testo.capacity() / 2 > b.testo.size()) b.testo.shrink_to_fit();
  if (b.lunghezze.capacity() / 2 > b.lunghezze.size()) b.lunghezze.shrink_to_fit();
}

std::string_view RigheSconosciute::operator[](size_t i) const {
  auto it = begin();
  for (; i > 0; --i) ++it;
  return *it;
}

void RigheSconosciute::AggiungiA(std::string& testo) const {
  for (auto it = begin(); it != end(); ++it) {
    testo += *it;
    testo += TestoFine(it.fine());
  }
}

RigheSconosciute::const_iterator RigheSconosciute::begin() const {
  const_iterator it;
  if (empty()) return it;
  it.testo_ = &righe_->testo;
  it.lunghezze_ = &righe_->lunghezze;
  it.Leggi();
  return it;
}

void RigheSconosciute::const_iterator::Leggi() {
  if (lunghezza_ >= lunghezze_->size()) {
    lunghezza_ = 0;
    testo_ = nullptr;
    riga_ = {};
    return;
  }
  uint64_t valore = 0;
  for (int spostamento = 0;; spostamento += 7) {
    const auto cifra = static_cast<unsigned char>((*lunghezze_)[lunghezza_++]);
    valore |= static_cast<uint64_t>(cifra & 0x7F) << spostamento;
    if (cifra < 0x80) break;
  }
  fine_ = static_cast<Fine>(valore % 4);
  const auto lunghezza = static_cast<size_t>(valore / 4);
  riga_ = std::string_view(*testo_).substr(inizio_, lunghezza);
  inizio_ += lunghezza;
}

RigheSconosciute::const_iterator& RigheSconosciute::const_iterator::operator++() {
  if (testo_) Leggi();
  return *this;
}

bool RigheSconosciute::operator==(const RigheSconosciute& altre) const {
  if (righe_ == altre.righe_) return true;
  if (size() != altre.size()) return false;
  if (empty()) return true;
  return righe_->testo == altre.righe_->testo && righe_->lunghezze == altre.righe_->lunghezze;
}

}  // namespace strevola
