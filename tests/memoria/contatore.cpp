#include "contatore.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

size_t vivi = 0;
size_t picco = 0;

void* Prendi(size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (!p) throw std::bad_alloc();
  vivi += malloc_usable_size(p);
  if (vivi > picco) picco = vivi;
  return p;
}
void Rendi(void* p) noexcept {
  if (!p) return;
  vivi -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Prendi(n); }
void* operator new[](size_t n) { return Prendi(n); }
void operator delete(void* p) noexcept { Rendi(p); }
void operator delete[](void* p) noexcept { Rendi(p); }
void operator delete(void* p, size_t) noexcept { Rendi(p); }
void operator delete[](void* p, size_t) noexcept { Rendi(p); }

namespace strevola::memoria {

size_t Vivi() { return vivi; }
size_t Picco() { return picco; }
void Azzera() { picco = vivi; }

std::string Ripeti(const std::string& pezzo, const std::string& testa) {
  std::string s = testa;
  s.reserve(SediciMiB);
  while (s.size() + pezzo.size() <= SediciMiB) s += pezzo;
  return s;
}

}  // namespace strevola::memoria
