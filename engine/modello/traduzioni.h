// The few messages the program keeps word for word from the library it
// grew from (the parser's, the file reader's and the system's), with the
// Italian that the windows show in their place. strevola-cli and the
// results text keep the original words.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace strevola {

/// One message as the program writes it, `%s` or `%d` for what varies, and
/// its Italian.
struct MessaggioTradotto {
  std::string_view originale;
  std::string_view italiano;
};

/// Every library message a user can meet, with its translation.
inline constexpr std::array<MessaggioTradotto, 5> MessaggiTradotti = {{
    {"'%s' is not a valid floating point value", "'%s' non è un numero valido"},
    {"'%s' is not a valid integer value", "'%s' non è un numero intero valido"},
    {"List index out of bounds (%d)", "Manca una riga o un campo del file (posizione %d)"},
    {"Cannot open file \"%s\". %s", "Impossibile aprire il file \"%s\". %s"},
    {"Cannot create file \"%s\". %s", "Impossibile creare il file \"%s\". %s"},
}};

/// The system's reasons that follow "Cannot open file" and "Cannot create
/// file", with their Italian.
inline constexpr std::array<MessaggioTradotto, 14> MotiviTradotti = {{
    {"No such file or directory", "Il file o la cartella non esiste"},
    {"Permission denied", "Permesso negato"},
    {"Is a directory", "È una cartella"},
    {"Not a directory", "Una parte del percorso non è una cartella"},
    {"No space left on device", "Spazio esaurito sul disco"},
    {"Read-only file system", "Il disco è di sola lettura"},
    {"File name too long", "Nome del file troppo lungo"},
    {"Too many open files", "Troppi file aperti"},
    {"Input/output error", "Errore di lettura o scrittura sul disco"},
    {"Disk quota exceeded", "Quota del disco superata"},
    {"File exists", "Il file esiste già"},
    {"Operation not permitted", "Operazione non permessa"},
    {"Too many levels of symbolic links", "Troppi collegamenti simbolici"},
    {"Device or resource busy", "Dispositivo o risorsa occupati"},
}};

/// `testo` with each line that is one of MessaggiTradotti in Italian (the
/// quoted text, number, path and a known reason carried over); other lines
/// unchanged.
std::string InItaliano(std::string_view testo);

}  // namespace strevola
