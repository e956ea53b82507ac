#include "scrittori.h"

namespace strevola::cli {

// A build without the Qt parts computes, writes texts and the workbook, and
// says which options it cannot serve.
Scrittori ScrittoriDellaVersione() { return {}; }

}  // namespace strevola::cli
