// The extension lines of a network file whose key this program does not
// know, kept as read so that a save writes them back unchanged. A file may
// hold millions of them: they live in one block of text, shared by every
// copy of the network until one copy changes them, so that the undo history
// and the windows' copies never repeat them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace strevola {

class RigheSconosciute {
 public:
  /// How a line ended in the file; a last line without an end gets CR LF,
  /// as every line the program writes.
  enum class Fine : uint8_t { CrLf, Lf, Cr };

  RigheSconosciute() = default;
  RigheSconosciute(std::initializer_list<std::string_view> righe);
  RigheSconosciute& operator=(std::initializer_list<std::string_view> righe);

  /// Appends one line (copying the block first when another copy shares it).
  void push_back(std::string_view riga, Fine fine = Fine::CrLf);
  /// Room for `byte` more bytes of text, so that a reader growing the block
  /// line by line never holds it twice.
  void reserve(size_t byte);
  /// Gives back what reserve took beyond the lines.
  void shrink_to_fit();
  void clear() { righe_.reset(); }
  size_t size() const { return righe_ ? righe_->numero : 0; }
  bool empty() const { return size() == 0; }
  /// The line at `i` (walks the lines before it: for tests and messages).
  std::string_view operator[](size_t i) const;

  /// The lines each with its end, as a save writes them.
  void AggiungiA(std::string& testo) const;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return riga_; }
    Fine fine() const { return fine_; }
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator prima = *this;
      ++*this;
      return prima;
    }
    bool operator==(const const_iterator& altro) const { return lunghezza_ == altro.lunghezza_; }

   private:
    friend class RigheSconosciute;
    void Leggi();
    const std::string* testo_ = nullptr;
    const std::string* lunghezze_ = nullptr;
    size_t lunghezza_ = 0;  // where the next length starts; npos at the end
    size_t inizio_ = 0;     // where the next line's text starts
    std::string_view riga_;
    Fine fine_ = Fine::CrLf;
  };
  const_iterator begin() const;
  const_iterator end() const { return {}; }

  bool operator==(const RigheSconosciute& altre) const;

 private:
  struct Blocco {
    std::string testo;      // the lines one after the other, without their ends
    std::string lunghezze;  // per line: (length × 4 + end) in base-128 digits
    size_t numero = 0;
  };
  Blocco& Proprio();
  std::shared_ptr<const Blocco> righe_;
};

}  // namespace strevola
