// Plausible networks for the benchmarks, as network-file bytes.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ReteGenerate(int quante, unsigned seme);
