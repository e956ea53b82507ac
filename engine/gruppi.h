// Which lane group serves a manoeuvre: shared by the phase timing and the
// verification, which must agree on it cell for cell.
#pragma once

#include <string>
#include <vector>

namespace strevola {

/// Index of the lane group whose label ("1", "2,3", "10,11,12") holds the
/// decimal text of `manovra` as one of its comma-separated pieces, compared
/// as exact text. When several labels match, the last one wins; -1 when none.
int GruppoDellaManovra(const std::vector<std::string>& Manovre, int manovra);

}  // namespace strevola
