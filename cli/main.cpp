#include <iostream>
#include <string>
#include <vector>

#include "esecuzione.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> argomenti(argv + 1, argv + argc);
  return strevola::cli::Esegui(argomenti, std::cout, std::cerr);
}
