#include "validation/StationImport.h"

#include "carddata/AuthCode.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "platform/LocalTable.h"
#include "validation/RegisterIndex.h"
#include "validation/ValidationRegister.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace StationImport {

namespace {

const QString kCheckCaption = QStringLiteral("Verificação do arquivo a importar");

Notice fileNotFound()
{
    return {kCheckCaption, QStringLiteral("Caminho ou nome de arquivo não encontrado")};
}

Notice invalidFile()
{
    return {kCheckCaption, QStringLiteral("Arquivo de validação Inválido")};
}

Notice readOnlyFile(const QString &path)
{
    return {
        kCheckCaption,
        QStringLiteral("O arquivo %1 é somente para leitura (ou está numa pasta somente para leitura). As "
                       "cartelas importadas precisam ser retiradas dele: copie-o para uma pasta gravável "
                       "ou retire a proteção e selecione-o de novo.")
            .arg(QDir::toNativeSeparators(path))};
}

Notice failed(const QString &why)
{
    return {kCheckCaption, why};
}

Notice codesWithoutPassword()
{
    return {QStringLiteral("Validação SEM senha de autenticação"),
            QStringLiteral("Temos cartelas validadas que POSSUEM código de autenticação. Coloque a senha de "
                           "autenticação no sistema para verificar os códigos antes de salvar o movimento.")};
}

Notice passwordWithoutCodes()
{
    return {QStringLiteral("Validação COM senha de autenticação"),
            QStringLiteral("Temos cartelas validadas que NÃO POSSUEM código de autenticação. Retire a senha "
                           "de autenticação no sistema para não verificar os códigos de autentição das "
                           "cartelas.")};
}

// What the station wrote in CodAut when it validated a card without a code.
const QLatin1String kNoCodePlaceholder("asfdvgdsaf");

enum class Code : quint8
{
    Absent,
    Present, // read without a password: it cannot be checked
    Matches,
    Differs
};

// One row of the station file as the import judges it; the card is 0 when CrtP is not a card
// of the bank, and its text is then kept for the log.
struct StationRow
{
    qint64 rowId = 0;
    int card = 0;
    int lote = 0;
    int lan = 0;
    Code code = Code::Absent;
    QString badCard;
};

int cardOf(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok && RegisterIndex::isCardNumber(number) ? int(number) : 0;
}

Code codeOf(const QString &stored, int card, const CardAuthenticator &authenticator)
{
    const QString code = stored.trimmed();
    if (code.isEmpty() || code == kNoCodePlaceholder)
        return Code::Absent;
    if (!authenticator.password.isSet())
        return Code::Present;
    return card > 0 && authenticator.codeFor(card) == code ? Code::Matches : Code::Differs;
}

// The fields of the journal of the batch in flight. The station row's id is kept as text: it may
// not fit an Integer field.
const QList<FieldDef> kJournalFields = {{QStringLiteral("CrtP"), FieldType::Integer},
                                        {QStringLiteral("Lote"), FieldType::Integer},
                                        {QStringLiteral("Lan"), FieldType::Integer},
                                        {QStringLiteral("Linha"), FieldType::String, 20}};

struct PendingRow
{
    RegisterEntry entry;
    qint64 rowId = 0;
};

class Importer
{
public:
    Importer(const QString &path, ValidationRegister &reg, const CardAuthenticator &authenticator,
             QTextStream &log, const Options &options)
        : m_path(QFileInfo(path).absoluteFilePath()), m_folder(QFileInfo(path).absolutePath()),
          m_station(m_folder, m_path, LocalTable::WriteMode::EachPost),
          m_journal(m_folder, journalPath(m_path), LocalTable::WriteMode::EachPost), m_register(reg),
          m_authenticator(authenticator), m_log(log), m_options(options)
    {
    }

    Result run();

private:
    bool stop(const Notice &notice)
    {
        m_result.failure = notice;
        return false;
    }
    bool readStation();
    bool openJournal();
    bool recoverInterruptedBatch();
    void visit(const StationRow &row);
    bool flush();
    void tellProgress(int visited);

    QString m_path;
    WorkingFolder m_folder;
    LocalTable m_station;
    LocalTable m_journal;
    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    QTextStream &m_log;
    const Options &m_options;

    std::vector<StationRow> m_rows; // in the file's order, which is the order of the row ids
    std::vector<PendingRow> m_pending;
    std::unordered_map<int, RegisterEntry> m_pendingCards;
    bool m_warned = false;
    int m_lastPercent = -1;
    Result m_result;
};

Result Importer::run()
{
    const FileCheck check = checkFile(m_path);
    if (!check.ok()) {
        m_result.failure = check.refusal;
        return m_result;
    }
    if (!m_station.open()) {
        stop(failed(m_station.errorString()));
        return m_result;
    }
    if (!readStation() || !openJournal() || !recoverInterruptedBatch())
        return m_result;
    const int batchRows = std::max(1, m_options.batchRows);
    int visited = 0;
    for (const StationRow &row : m_rows) {
        tellProgress(++visited);
        if (row.rowId < 0) // gone with the interrupted batch
            continue;
        visit(row);
        if (int(m_pending.size()) >= batchRows && !flush())
            return m_result;
    }
    if (!flush())
        return m_result;
    tellProgress(visited);

    m_station.close();
    m_journal.deleteFile();
    m_log << "OPERAÇÃO CONCLUIDA.\n"
          << "Cartalas inseridas =" << m_result.inserted << '\n'
          << "Cartalas repetidas =" << m_result.repeated << '\n';
    if (m_result.outOfRange > 0)
        m_log << "Cartelas ignoradas por estarem fora da faixa de 1 a 1.000.000 =" << m_result.outOfRange
              << '\n';
    m_log.flush();
    m_result.completed = true;
    return m_result;
}

bool Importer::readStation()
{
    const int crtp = m_station.fieldIndex(QStringLiteral("CrtP"));
    const int codAut = m_station.fieldIndex(QStringLiteral("CodAut"));
    const int lote = m_station.fieldIndex(QStringLiteral("Lote"));
    const int lan = m_station.fieldIndex(QStringLiteral("Lan"));
    if (crtp < 0)
        return stop(invalidFile());
    m_station.setOrdering({});
    LocalTable::Reader rows(m_station, LocalTable::Reader::Values::AsStored);
    // Every value is read as its text: the station is another program, and a number written as
    // text, or a word where a number belongs, must be judged here rather than end the import.
    const auto textOf = [&rows](int field) { return field < 0 ? QString() : rows.text(field); };
    while (rows.next()) {
        StationRow row;
        row.rowId = rows.rowId();
        const QString cardText = rows.text(crtp);
        row.card = cardOf(cardText);
        if (row.card == 0)
            row.badCard = cardText;
        row.lote = lotOrLaunch(textOf(lote));
        row.lan = lotOrLaunch(textOf(lan));
        row.code = codeOf(textOf(codAut), row.card, m_authenticator);
        m_rows.push_back(std::move(row));
        if (m_rows.size() % 1024 == 0 && m_options.progress)
            m_options.progress(0);
    }
    if (!rows.errorString().isEmpty())
        return stop(failed(rows.errorString()));
    return true;
}

bool Importer::openJournal()
{
    if (!m_journal.fileExists()) {
        m_journal.defineFields(kJournalFields);
        return m_journal.create() || stop(failed(m_journal.errorString()));
    }
    if (m_journal.open() && m_journal.fieldIndex(QStringLiteral("Linha")) >= 0)
        return true;
    return stop(failed(
        QStringLiteral("O registro da importação interrompida %1 não pôde ser lido (%2). Nada foi importado.")
            .arg(QDir::toNativeSeparators(m_journal.filePath()), m_journal.errorString())));
}

// The rows of a batch that reached the register but not the deletion from the station file.
bool Importer::recoverInterruptedBatch()
{
    std::vector<qint64> gone;
    {
        LocalTable::Reader noted(m_journal);
        const int linha = m_journal.fieldIndex(QStringLiteral("Linha"));
        while (noted.next()) {
            const RegisterEntry entry{int(noted.integer(0)), int(noted.integer(1)), int(noted.integer(2))};
            const qint64 rowId = noted.text(linha).toLongLong();
            const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), rowId,
                                             [](const StationRow &row, qint64 id) { return row.rowId < id; });
            if (at == m_rows.end() || at->rowId != rowId || at->card != entry.numero ||
                at->lote != entry.lote || at->lan != entry.lan || m_register.entry(entry.numero) != entry)
                continue;
            gone.push_back(rowId);
            at->rowId = -1;
        }
        if (!noted.errorString().isEmpty())
            return stop(failed(noted.errorString()));
    }
    if (!gone.empty()) {
        LocalTable::Batch batch(m_station);
        if (!m_station.removeRows(gone) || !batch.commit())
            return stop(failed(m_station.errorString()));
        m_result.recovered = int(gone.size());
        m_log << "Cartelas de uma importação interrompida, já registradas, retiradas do arquivo ="
              << m_result.recovered << '\n';
    }
    return m_journal.recreate() || stop(failed(m_journal.errorString()));
}

void Importer::visit(const StationRow &row)
{
    if (row.card == 0) {
        ++m_result.outOfRange;
        m_log << "Cartela \"" << row.badCard << "\" ignorada: não é um número de cartela de 1 a 1.000.000.\n";
        return;
    }
    std::optional<RegisterEntry> registered = m_register.entry(row.card);
    if (const auto pending = m_pendingCards.find(row.card); pending != m_pendingCards.end())
        registered = pending->second;
    if (registered) {
        ++m_result.repeated;
        m_log << "Catela " << row.card << '-' << CheckDigit(row.card)
              << " já validada. Lote:" << registered->lote.value_or(0)
              << " Lan:" << registered->lan.value_or(0) << '\n';
        return;
    }
    const bool passwordSet = m_authenticator.password.isSet();
    if ((row.code == Code::Present || (passwordSet && row.code == Code::Absent))) {
        if (!m_warned && m_options.warn)
            m_options.warn(passwordSet ? passwordWithoutCodes() : codesWithoutPassword());
        m_warned = true;
        return;
    }
    if (row.code == Code::Differs)
        return;
    const RegisterEntry entry{row.card, row.lote, row.lan};
    m_pending.push_back({entry, row.rowId});
    m_pendingCards.emplace(row.card, entry);
}

bool Importer::flush()
{
    if (m_pending.empty())
        return true;
    {
        LocalTable::Batch batch(m_journal);
        LocalTable::Appender noted(m_journal);
        for (const PendingRow &row : m_pending) {
            noted.setInteger(0, row.entry.numero);
            noted.setInteger(1, *row.entry.lote);
            noted.setInteger(2, *row.entry.lan);
            noted.setText(3, QString::number(row.rowId));
            if (!noted.append())
                return stop(failed(m_journal.errorString()));
        }
        if (!batch.commit())
            return stop(failed(m_journal.errorString()));
    }
    {
        ValidationRegister::Batch batch(m_register);
        for (const PendingRow &row : m_pending) {
            if (!m_register.insert(row.entry))
                return stop(failed(m_register.errorString()));
        }
        if (!batch.commit())
            return stop(failed(m_register.errorString()));
    }
    m_result.inserted += int(m_pending.size());
    if (m_options.afterBatchRegistered)
        m_options.afterBatchRegistered();
    std::vector<qint64> imported;
    imported.reserve(m_pending.size());
    for (const PendingRow &row : m_pending)
        imported.push_back(row.rowId);
    {
        LocalTable::Batch batch(m_station);
        if (!m_station.removeRows(imported) || !batch.commit())
            return stop(failed(m_station.errorString()));
    }
    m_pending.clear();
    m_pendingCards.clear();
    return m_journal.recreate() || stop(failed(m_journal.errorString()));
}

void Importer::tellProgress(int visited)
{
    if (!m_options.progress)
        return;
    const int percent = m_rows.empty() ? 100 : int(qint64(visited) * 100 / qint64(m_rows.size()));
    if (percent != m_lastPercent || visited % 256 == 0)
        m_options.progress(percent);
    m_lastPercent = percent;
}

} // namespace

QString journalPath(const QString &stationPath)
{
    return QFileInfo(stationPath).absoluteFilePath() + QStringLiteral("-importando");
}

FileCheck checkFile(const QString &path)
{
    const QFileInfo file(path);
    if (path.trimmed().isEmpty() || !file.isFile())
        return {fileNotFound()};
    LocalTable table(WorkingFolder(file.absolutePath()), file.absoluteFilePath());
    if (!table.open(LocalTable::Access::ReadOnly) || table.fieldIndex(QStringLiteral("CrtP")) < 0)
        return {invalidFile()};
    const int rows = table.recordCount();
    table.close();
    // The protection bit counts even for a user who could write through it: the operator marked
    // the file as not to be changed.
    const bool writable = file.isWritable() && file.permissions().testFlag(QFile::WriteOwner) &&
                          QFileInfo(file.absolutePath()).isWritable();
    if (!writable)
        return {readOnlyFile(file.absoluteFilePath())};
    return {std::nullopt, rows};
}

Result run(const QString &path, ValidationRegister &reg, const CardAuthenticator &authenticator,
           QTextStream &log, const Options &options)
{
    return Importer(path, reg, authenticator, log, options).run();
}

int lotOrLaunch(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace StationImport
