// A whole file's bytes, for the tests that compare what was written; empty
// when the file cannot be read, so that the comparison fails and shows it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef QT_CORE_LIB
#include <QByteArray>
#include <QString>
#endif

namespace strevola {

inline std::string Leggi(const std::filesystem::path& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

#ifdef QT_CORE_LIB
inline QByteArray Leggi(const QString& percorso) {
  return QByteArray::fromStdString(Leggi(std::filesystem::path(percorso.toStdString())));
}
#endif

}  // namespace strevola
