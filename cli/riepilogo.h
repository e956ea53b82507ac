// The summary of a batch, one line per network: tab-separated text for a
// person, CSV or JSON Lines for a script, a spreadsheet or a scheduler that
// merges the summaries of many shards.
#pragma once

#include <string>
#include <string_view>

#include "metodo/comando.h"

namespace strevola::cli {

enum class Formato { Testo, Csv, Jsonl };

/// The format named "testo", "csv" or "jsonl"; false for any other name.
bool FormatoDaNome(std::string_view nome, Formato& formato);

/// What comes before the first line: the CSV header, otherwise nothing.
/// With `conPeriodi` (a network of the batch has periods) the CSV ends with
/// a column periodo.
std::string IntestazioneRiepilogo(Formato formato, bool conPeriodi = false);

/// The line, with its "\n", for the network in `file`: the figures of
/// `esito` when `errore` is empty, otherwise the error (and the "PROBLEMA"
/// messages the run gave before it). Numbers as the report prints them,
/// with "." decimals; file names and errors with control characters escaped.
/// `metodo` is the method's word, empty when the file could not be read.
///   testo: FILE\tCiclo.reale\t40\t[s]\tRitardo.Medio\t18.381\t[s]\tLoS.Medio\tB
///          FILE\tERRORE\tmessage
///   csv:   file,ciclo,ritardo_medio,los_medio,x_max,coda95_max_m,
///          rapporto_accumulo_max,problemi,errore,metodo
///   jsonl: {"file":…,"ciclo":40,"ritardo_medio":18.381,"los_medio":"B",
///           "x_max":0.612,"coda95_max_m":41.250,"rapporto_accumulo_max":null,
///           "problemi":0,"errore":null,"messaggi":[…],"metodo":"strevola"}
/// coda95_max_m and rapporto_accumulo_max are the largest 95th-percentile
/// queue in metres and storage ratio over the lane groups, empty (null) when
/// none exists.
/// `periodo`, when given, names the period the line is of: after the file
/// in the text ("FILE\tPERIODO\t…"), in the CSV's last column (empty for a
/// network without periods of a batch that has some), as "periodo" in JSON.
std::string RigaRiepilogo(Formato formato, const std::string& file, const EsitoComando& esito,
                          const std::string& errore, std::string_view metodo,
                          const std::string* periodo = nullptr);

}  // namespace strevola::cli
