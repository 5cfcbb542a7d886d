#include "validation/StationImport.h"

#include "audit/RegisterFingerprint.h"
#include "carddata/AuthCode.h"
#include "carddata/CardNumbers.h"
#include "carddata/CardPassword.h"
#include "platform/LocalTable.h"
#include "validation/BatchedInserts.h"
#include "validation/ImportAudit.h"
#include "validation/RegisterIndex.h"
#include "validation/ValidationRegister.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace StationImport {

namespace {

const QString kCheckCaption = QStringLiteral("Verificação do arquivo a importar");
const QString kImportCaption = QStringLiteral("Importação de validações");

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
    return {kImportCaption, why};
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

// Rows between two looks at whether the reading is still wanted.
constexpr size_t kRowsPerLook = 4096;

enum class Code : quint8
{
    Absent,
    Present, // read without a password: it cannot be checked
    Matches,
    Differs
};

int cardOf(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok && RegisterIndex::isCardNumber(number) ? int(number) : 0;
}

// The value of a Lote or Lan: 0 when empty or not a whole number that fits.
int lotOrLaunch(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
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

// The fields of the journal of the batch in flight. The station row's id is kept as text: an
// Integer field holds 32 bits, a row id 64.
const QList<FieldDef> kJournalFields = {{QStringLiteral("CrtP"), FieldType::Integer},
                                        {QStringLiteral("Lote"), FieldType::Integer},
                                        {QStringLiteral("Lan"), FieldType::Integer},
                                        {QStringLiteral("Linha"), FieldType::String, 20}};

RegisterEntry entryOf(const ImportRow &row)
{
    return {row.card, row.lote, row.lan};
}

class Writer : public ImportWriter
{
public:
    Writer(const QString &path, ValidationRegister &reg, const CardAuthenticator &authenticator,
           ImportObserver observer, std::function<void(const Notice &)> warn)
        : m_path(QFileInfo(path).absoluteFilePath()), m_folder(QFileInfo(path).absolutePath()),
          m_station(m_folder, m_path, LocalTable::WriteMode::EachPost),
          m_journal(m_folder, journalPath(m_path), LocalTable::WriteMode::EachPost), m_register(reg),
          m_authenticator(authenticator), m_observer(std::move(observer)), m_warn(std::move(warn)),
          m_inserts(
              m_register, [this](const std::vector<int> &, QString *error) { return removeBatch(error); },
              [this](const std::vector<int> &, QString *error) { return noteBatch(error); })
    {
    }

    bool begin() override;
    bool prepare(const ImportFile &file) override;
    bool take(const ImportRow &row) override;
    bool endTurn() override { return m_inserts.finish() || stop(failed(m_inserts.errorString())); }
    bool finish(const ImportFile &file) override;
    void cancel() override;
    const Result &result() const { return m_result; }

private:
    bool stop(const Notice &notice)
    {
        m_result.failure = notice;
        return false;
    }
    bool openJournal();
    bool recoverInterruptedBatch(const ImportFile &file);
    bool noteBatch(QString *error);
    bool removeBatch(QString *error);
    void log(const QString &line) const { m_observer.log(line); }

    QString m_path;
    WorkingFolder m_folder;
    LocalTable m_station;
    LocalTable m_journal;
    ValidationRegister &m_register;
    const CardAuthenticator &m_authenticator;
    ImportObserver m_observer;
    std::function<void(const Notice &)> m_warn;
    BatchedInserts m_inserts;

    std::unordered_set<qint64> m_recovered; // rows that left the file with an interrupted import
    std::vector<const ImportRow *> m_batch; // the rows whose cards the batch under way inserted
    bool m_warned = false;
    Result m_result;
    ImportAudit m_audit{m_register, "estacao"};
    bool finishRows();
};

bool Writer::begin()
{
    const FileCheck check = checkFile(m_path);
    if (!check.ok())
        m_result.failure = check.refusal;
    return check.ok();
}

// The whole file was read before anything is deleted from it: only now does this import open it.
bool Writer::prepare(const ImportFile &file)
{
    m_audit.fileRead(file);
    if (!file.opened || !file.error.isEmpty()) {
        const QString caption = file.errorCaption.isEmpty() ? kImportCaption : file.errorCaption;
        return stop({caption, file.error});
    }
    if (!m_station.open())
        return stop(failed(m_station.errorString()));
    return openJournal() && recoverInterruptedBatch(file);
}

bool Writer::openJournal()
{
    m_journal.defineFields(kJournalFields);
    if (!m_journal.fileExists())
        return m_journal.create() || stop(failed(m_journal.errorString()));
    if (m_journal.open() && m_journal.fieldIndex(QStringLiteral("Linha")) >= 0)
        return true;
    return stop(failed(
        QStringLiteral("O registro da importação interrompida %1 não pôde ser lido (%2). Nada foi importado.")
            .arg(QDir::toNativeSeparators(m_journal.filePath()), m_journal.errorString())));
}

// The rows of a batch that reached the register but not the deletion from the station file.
bool Writer::recoverInterruptedBatch(const ImportFile &file)
{
    std::vector<qint64> gone;
    {
        LocalTable::Reader noted(m_journal);
        const int linha = m_journal.fieldIndex(QStringLiteral("Linha"));
        while (noted.next()) {
            const RegisterEntry entry{int(noted.integer(0)), int(noted.integer(1)), int(noted.integer(2))};
            const qint64 rowId = noted.text(linha).toLongLong();
            const auto at = std::lower_bound(file.rows.begin(), file.rows.end(), rowId,
                                             [](const ImportRow &row, qint64 id) { return row.rowId < id; });
            // A row the station wrote anew under a freed id, or a card the register lost with an
            // undone batch, stays to be imported.
            if (at == file.rows.end() || at->rowId != rowId || entryOf(*at) != entry ||
                m_register.entry(entry.numero) != entry)
                continue;
            gone.push_back(rowId);
            m_recovered.insert(rowId);
        }
        if (!noted.errorString().isEmpty())
            return stop(failed(noted.errorString()));
    }
    if (!gone.empty()) {
        LocalTable::Batch batch(m_station);
        if (!m_station.removeRows(gone) || !batch.commit())
            return stop(failed(m_station.errorString()));
        m_result.recovered = int(gone.size());
        log(QStringLiteral(
                "Cartelas de uma importação interrompida, já registradas, retiradas do arquivo =%1")
                .arg(m_result.recovered));
    }
    return m_journal.recreate() || stop(failed(m_journal.errorString()));
}

bool Writer::take(const ImportRow &row)
{
    if (m_recovered.contains(row.rowId))
        return true;
    if (row.card == 0) {
        ++m_result.outsideBank;
        log(ImportLog::outsideBank(row.text));
        return true;
    }
    // The cards the batch under way inserted count as registered: a card twice in the file is
    // imported once.
    if (const std::optional<RegisterEntry> registered = m_register.entry(row.card)) {
        ++m_result.repeated;
        log(QStringLiteral("Catela %1-%2 já validada. Lote:%3 Lan:%4")
                .arg(row.card)
                .arg(checkDigit(row.card))
                .arg(registered->lote.value_or(0))
                .arg(registered->lan.value_or(0)));
        return true;
    }
    const Code code = codeOf(row.text, row.card, m_authenticator);
    const bool passwordSet = m_authenticator.password.isSet();
    if (code == Code::Present || (passwordSet && code == Code::Absent)) {
        if (!m_warned && m_warn)
            m_warn(passwordSet ? passwordWithoutCodes() : codesWithoutPassword());
        m_warned = true;
        return true;
    }
    if (code == Code::Differs)
        return true;
    m_batch.push_back(&row);
    return m_inserts.insert(entryOf(row)) || stop(failed(m_inserts.errorString()));
}

bool Writer::finish(const ImportFile &)
{
    const bool ok = finishRows();
    m_audit.over(ok, m_result.inserted, m_result.repeated, m_result.outsideBank);
    return ok;
}

bool Writer::finishRows()
{
    if (!m_inserts.finish())
        return stop(failed(m_inserts.errorString()));
    if (!m_station.close())
        return stop(failed(m_station.errorString()));
    m_journal.deleteFile();
    for (const QString &line : ImportLog::summary(m_result.inserted, m_result.repeated))
        log(line);
    if (m_result.outsideBank > 0)
        log(ImportLog::outsideBankCount(m_result.outsideBank));
    m_result.completed = true;
    return true;
}

void Writer::cancel()
{
    m_inserts.cancel(ImportLog::cancelled(m_result.inserted));
    m_batch.clear();
    stop(failed(m_inserts.errorString()));
    m_audit.over(false, m_result.inserted, m_result.repeated, m_result.outsideBank);
}

// Before the register's commit: the journal names the batch's rows, so that a kill after the
// commit can be finished by the next import.
bool Writer::noteBatch(QString *error)
{
    LocalTable::Batch batch(m_journal);
    LocalTable::Appender noted(m_journal);
    for (const ImportRow *row : m_batch) {
        noted.setInteger(0, row->card);
        noted.setInteger(1, row->lote);
        noted.setInteger(2, row->lan);
        noted.setText(3, QString::number(row->rowId));
        if (!noted.append()) {
            *error = m_journal.errorString();
            return false;
        }
    }
    if (batch.commit())
        return true;
    *error = m_journal.errorString();
    return false;
}

// After the register's commit: the batch's rows leave the station file, and the journal empties.
bool Writer::removeBatch(QString *error)
{
    m_result.inserted += int(m_batch.size());
    if (m_observer.committed)
        m_observer.committed(m_result.inserted);
    std::vector<qint64> imported;
    imported.reserve(m_batch.size());
    for (const ImportRow *row : m_batch)
        imported.push_back(row->rowId);
    m_batch.clear();
    {
        LocalTable::Batch batch(m_station);
        if (!m_station.removeRows(imported) || !batch.commit()) {
            *error = m_station.errorString();
            return false;
        }
    }
    if (m_journal.recreate())
        return true;
    *error = m_journal.errorString();
    return false;
}

} // namespace

// Every value is read as its text: the station is another program, and a number written as text,
// or a word where a number belongs, must be judged here rather than end the import.
ImportFile read(const QString &path, const std::function<bool()> &canceled)
{
    ImportFile file;
    const QFileInfo info(path);
    LocalTable station(WorkingFolder(info.absolutePath()), info.absoluteFilePath());
    if (!station.open(LocalTable::Access::ReadOnly)) {
        file.error = station.errorString();
        return file;
    }
    file.opened = true;
    const int crtp = station.fieldIndex(QStringLiteral("CrtP"));
    const int codAut = station.fieldIndex(QStringLiteral("CodAut"));
    const int lote = station.fieldIndex(QStringLiteral("Lote"));
    const int lan = station.fieldIndex(QStringLiteral("Lan"));
    if (crtp < 0) {
        file.error = invalidFile().text;
        file.errorCaption = invalidFile().caption;
        return file;
    }
    station.setOrdering({});
    RegisterFingerprint content;
    LocalTable::Reader rows(station, LocalTable::Reader::Values::AsStored);
    const auto textOf = [&rows](int field) { return field < 0 ? QString() : rows.text(field); };
    while (rows.next()) {
        if (file.rows.size() % kRowsPerLook == 0 && canceled())
            return file;
        ImportRow row;
        row.rowId = rows.rowId();
        const QString cardText = rows.text(crtp);
        row.card = cardOf(cardText);
        row.lote = lotOrLaunch(textOf(lote));
        row.lan = lotOrLaunch(textOf(lan));
        if (row.card == 0)
            row.text = cardText.isEmpty() ? QStringLiteral("(vazia)") : cardText;
        else
            row.text = textOf(codAut);
        content.add(row.card, row.lote, row.lan);
        file.rows.push_back(std::move(row));
    }
    file.error = rows.errorString();
    // The station's file loses its rows as they are imported: the log keeps the rows as read.
    file.path = info.absoluteFilePath();
    file.sha256 = content.hex();
    return file;
}

std::unique_ptr<ImportWriter> writer(const QString &path, ValidationRegister &reg,
                                     const CardAuthenticator &authenticator, const ImportObserver &observer,
                                     const std::function<void(const Notice &)> &warn)
{
    return std::make_unique<Writer>(path, reg, authenticator, observer, warn);
}

const Result &resultOf(const ImportWriter &writer)
{
    return static_cast<const Writer &>(writer).result();
}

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
    // A damaged file may read well, yet deleting the imported rows could make those left unreadable.
    if (!table.open(LocalTable::Access::ReadOnly) || table.fieldIndex(QStringLiteral("CrtP")) < 0 ||
        !table.structureIsSound(LocalTable::Check::Whole))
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
           const ImportObserver &observer, const std::function<void(const Notice &)> &warn)
{
    Writer importer(path, reg, authenticator, observer, warn);
    ImportLoop::run([&path](const std::function<bool()> &canceled) { return read(path, canceled); }, importer,
                    observer.progress);
    return importer.result();
}

} // namespace StationImport
