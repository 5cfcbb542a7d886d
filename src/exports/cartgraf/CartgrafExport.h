#pragma once

#include "carddata/AuthCode.h"
#include "exports/cartgraf/CartgrafInput.h"

#include <QStringList>

#include <functional>

class CardBank;
class WorkingFolder;

struct CartgrafResult
{
    QStringList files; // names of the files written completely, in the order they were written
    QString error;     // why the export stopped, naming the file; empty when it ran to the end
    bool ok() const { return error.isEmpty(); }
};

inline constexpr const char *kCartgrafWriteErrorCaption = "Erro de gravação";
inline constexpr const char *kCartgrafFileWrittenPrefix = "Arquivo gerado: ";
inline constexpr const char *kCartgrafFinishedLine = "Geração de arquivos concluída.";

// The print-shop export of a range of cards into the working folder. Lines go out as soon as they
// are full, so a million cards never sit in memory; a file takes its name only when complete, so
// a print shop is never sent half a file after a failure (folder not writable, disk full).
class CartgrafExport
{
public:
    // Receives the progress lines: one per file written, then the closing line.
    using Progress = std::function<void(const QString &line)>;

    CartgrafExport(const CardBank &bank, const CardAuthenticator &authenticator);

    // Cards beyond the bank are not exported: a range running past card 1,000,000 stops there, and
    // a first card below 1 or a negative quantity exports nothing (the closing line still comes).
    CartgrafResult run(const CartgrafRequest &request, const WorkingFolder &folder,
                       const Progress &progress) const;

    static QString singleFileName();
    static QString fileNameFrom(qint64 firstCard);

private:
    const CardBank &m_bank;
    CardAuthenticator m_authenticator; // refers to the live password: a code follows it as it is set
};
