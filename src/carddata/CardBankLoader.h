#pragma once

#include <QString>

#include <span>

class CardBank;
class WorkingFolder;

// Where the faces of the bank came from at start-up.
struct CardBankLoad
{
    enum class Source
    {
        Database,     // the full bank from the database file
        DatabaseCopy, // the database could not be read; the full bank from its table copy
        BuiltIn,      // the built-in faces, completed by the complement when present
        Missing,      // a full bank was expected, the database could not be read and there is no copy
        Damaged       // a full bank was expected, and neither the database nor its copy could be read whole
    };

    Source source = Source::BuiltIn;
    // Why the database, its copy or the complement could not be read (empty when all went well).
    QString problem;
};

inline constexpr const char *kComplementFile = "compl111mix.cds";
inline constexpr const char *kBankCopyFile = "Banco1mi.cds";

// Fills the bank: the full bank when the database file or its copy lies in the working folder,
// else the built-in faces with the complement.
CardBankLoad fillCardBank(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile);

// The same sources by the same rules, keeping only the faces of the given cards: what a command
// that shows a few cards needs, without the bank's memory. The database is read whole, and so
// checked as at start-up, unless its last whole read was of the file exactly as it is now
// (BankCheckRecord); then only the given cards' rows are read, by key.
CardBankLoad fillCardBankFaces(CardBank &bank, const WorkingFolder &folder, const QString &databaseFile,
                               std::span<const int> cards);
