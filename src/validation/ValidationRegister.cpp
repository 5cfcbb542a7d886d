#include "validation/ValidationRegister.h"

#include "audit/AuditKinds.h"
#include "audit/EventLog.h"
#include "carddata/tables/TableFiles.h"
#include "validation/RegisterFile.h"

namespace {

QJsonValue optionalNumber(std::optional<int> value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject cardDetails(const RegisterEntry &entry)
{
    return {{QStringLiteral("cartela"), entry.numero},
            {QStringLiteral("lote"), optionalNumber(entry.lote)},
            {QStringLiteral("lan"), optionalNumber(entry.lan)}};
}

} // namespace

ValidationRegister::ValidationRegister(const WorkingFolder &folder, QObject *parent)
    : QObject(parent), m_table(folder, TableFiles::validations().fileName, LocalTable::WriteMode::EachPost)
{
}

ValidationRegister::~ValidationRegister()
{
    m_table.close();
}

bool ValidationRegister::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool ValidationRegister::failTable()
{
    return fail(m_table.errorString());
}

bool ValidationRegister::requireOpen()
{
    return isOpen() || fail(QStringLiteral("O arquivo de cartelas validadas não está aberto."));
}

bool ValidationRegister::open()
{
    if (isOpen())
        return true;
    m_index.clear();
    if (!m_table.fileExists()) {
        describe(m_table, TableFiles::validations());
        if (!m_table.create())
            return failTable();
    } else {
        // Read (and so check) the file before the table opens it for writing: a damaged register
        // must reach the operator exactly as it is.
        QString error;
        if (!readIndexFromFile(&error)) {
            m_index.clear();
            return fail(error);
        }
        if (!m_table.open()) {
            m_index.clear();
            return failTable();
        }
    }
    if (!prepareTable()) {
        m_index.clear();
        return false;
    }
    m_changedSinceNotice = true;
    notifyIfChanged();
    return true;
}

// Each time the table opens: where its fields are, and the unique index on the card number.
bool ValidationRegister::prepareTable()
{
    m_numeroField = m_table.fieldIndex(QStringLiteral("Numero"));
    m_loteField = m_table.fieldIndex(QStringLiteral("Lote"));
    m_lanField = m_table.fieldIndex(QStringLiteral("Lan"));
    const bool ready = m_numeroField >= 0 && m_loteField >= 0 && m_lanField >= 0 &&
                       m_table.addIndex(QString::fromLatin1(RegisterFile::kIndexName),
                                        {QStringLiteral("Numero")}, {.primary = true, .unique = true});
    if (ready)
        return true;
    fail(QStringLiteral("O arquivo de cartelas validadas %1 não pôde ser preparado: %2")
             .arg(filePath(), m_table.errorString()));
    m_table.close();
    return false;
}

bool ValidationRegister::close()
{
    // Rows of a batch still open are undone with it by the table's closing.
    m_staged.clear();
    const bool wasOpen = isOpen();
    const bool ok = m_table.close();
    m_index.clear();
    if (wasOpen) {
        m_changedSinceNotice = true;
        notifyIfChanged();
    }
    return ok || failTable();
}

namespace {

// Rows waiting in a batch before they are written: a few dozen statements' worth.
constexpr size_t kMostStagedRows = 2'000;

} // namespace

void ValidationRegister::stage(const RegisterEntry &entry)
{
    const size_t row = m_staged.size();
    m_staged.resize(row + size_t(m_table.fields().size()));
    m_staged[row + size_t(m_numeroField)] = entry.numero;
    if (entry.lote)
        m_staged[row + size_t(m_loteField)] = *entry.lote;
    if (entry.lan)
        m_staged[row + size_t(m_lanField)] = *entry.lan;
}

bool ValidationRegister::writeStaged()
{
    const bool written = m_staged.empty() || m_table.appendRows(m_staged);
    m_staged.clear();
    if (written)
        return true;
    // Part of the rows may have reached the table: the batch around them can only be undone.
    if (m_batchDepth > 0)
        m_batchFailed = true;
    return failTable();
}

// Outside a batch the row is on disk before the card counts as registered; inside one, the card
// counts at once and its row follows with the others, since a batch that fails is undone whole.
bool ValidationRegister::insertRow(const RegisterEntry &entry)
{
    stage(entry);
    if (m_batchDepth == 0 && !writeStaged())
        return false;
    m_index.add(entry);
    if (m_batchInserted)
        m_batchInserted->add(entry.numero, entry.lote, entry.lan);
    noteChange();
    return m_staged.size() < kMostStagedRows * size_t(m_table.fields().size()) || writeStaged();
}

bool ValidationRegister::insert(const RegisterEntry &entry)
{
    if (!requireOpen())
        return false;
    if (!RegisterIndex::isCardNumber(entry.numero))
        return fail(
            QStringLiteral("A cartela %1 não existe: os números vão de 1 a 1.000.000.").arg(entry.numero));
    if (contains(entry.numero))
        return fail(QStringLiteral("A cartela %1 já está validada.").arg(entry.numero));
    const bool inBatch = m_batchDepth > 0;
    if (!insertRow(entry))
        return false;
    log(AuditKinds::kCardRegistered, cardDetails(entry), inBatch);
    return true;
}

// The table is only ever navigated here, to reach the rows to delete: a filter on the card
// number makes that one indexed lookup instead of a walk through the whole table.
bool ValidationRegister::removeRow(int numero)
{
    if (!writeStaged())
        return false;
    if (!m_table.setFilter(QStringLiteral("Numero=%1").arg(numero)))
        return failTable();
    if (m_table.isEmpty())
        return fail(
            QStringLiteral("A cartela %1 não foi encontrada no arquivo %2.").arg(numero).arg(filePath()));
    if (!m_table.remove())
        return failTable();
    noteRemoved(numero);
    return true;
}

bool ValidationRegister::remove(int numero)
{
    if (!requireOpen())
        return false;
    const std::optional<RegisterEntry> removed = entry(numero);
    if (!removed)
        return fail(QStringLiteral("A cartela %1 não está validada.").arg(numero));
    const bool inBatch = m_batchDepth > 0;
    if (!removeRow(numero))
        return false;
    log(AuditKinds::kCardRemoved, cardDetails(*removed), inBatch);
    return true;
}

ValidationRegister::RangeResult
ValidationRegister::registerRange(int first, int last, std::optional<int> lote, std::optional<int> lan)
{
    RangeResult result;
    if (!requireOpen())
        return result;
    if (first <= last && (!RegisterIndex::isCardNumber(first) || !RegisterIndex::isCardNumber(last))) {
        fail(QStringLiteral("As cartelas de %1 a %2 não existem todas: os números vão de 1 a 1.000.000.")
                 .arg(first)
                 .arg(last));
        return result;
    }
    const bool inBatch = m_batchDepth > 0;
    Batch batch(*this, true);
    for (int numero = first; numero <= last && numero > 0; ++numero) {
        if (const auto registered = entry(numero)) {
            result.alreadyRegistered.push_back(*registered);
            continue;
        }
        if (!insertRow({numero, lote, lan}))
            return {}; // the batch, left uncommitted, undoes the cards inserted so far
        ++result.inserted;
        result.lastInserted = numero;
    }
    if (!batch.commit())
        return {};
    result.ok = true;
    log(AuditKinds::kRangeRegistered,
        {{QStringLiteral("de"), first},
         {QStringLiteral("ate"), last},
         {QStringLiteral("lote"), optionalNumber(lote)},
         {QStringLiteral("lan"), optionalNumber(lan)},
         {QStringLiteral("inseridas"), result.inserted},
         {QStringLiteral("ja_validadas"), int(result.alreadyRegistered.size())}},
        inBatch);
    return result;
}

bool ValidationRegister::removeRowsMatching(const QString &filter)
{
    Batch batch(*this, true);
    if (!writeStaged() || !m_table.setFilter(filter))
        return failTable();
    // Always the last visible row: deleting at the end of the table's row list costs nothing.
    while (!m_table.isEmpty()) {
        if (!m_table.last())
            return failTable();
        const int numero = m_table.field(m_numeroField).toInt();
        if (!m_table.remove())
            return failTable();
        noteRemoved(numero);
    }
    return batch.commit() || failTable();
}

bool ValidationRegister::removeLot(int lote)
{
    if (!requireOpen())
        return false;
    const bool inBatch = m_batchDepth > 0;
    const int before = count();
    if (!removeRowsMatching(QStringLiteral("Lote=%1").arg(lote)))
        return false;
    log(AuditKinds::kLotRemoved,
        {{QStringLiteral("lote"), lote}, {QStringLiteral("excluidas"), before - count()}}, inBatch);
    return true;
}

bool ValidationRegister::removeLaunch(int lote, int lan)
{
    if (!requireOpen())
        return false;
    const bool inBatch = m_batchDepth > 0;
    const int before = count();
    Batch batch(*this, true);
    for (int numero : m_index.launchCards(lote, lan)) {
        if (!removeRow(numero))
            return false;
    }
    if (!batch.commit())
        return failTable();
    log(AuditKinds::kLotRemoved,
        {{QStringLiteral("lote"), lote},
         {QStringLiteral("lan"), lan},
         {QStringLiteral("excluidas"), before - count()}},
        inBatch);
    return true;
}

bool ValidationRegister::removeAll()
{
    if (!requireOpen())
        return false;
    const bool inBatch = m_batchDepth > 0;
    const int before = count();
    if (!removeRowsMatching(QString()))
        return false;
    log(AuditKinds::kRegisterEmptied, {{QStringLiteral("excluidas"), before}}, inBatch);
    return true;
}

bool ValidationRegister::clear()
{
    if (m_batchDepth > 0)
        return fail(
            QStringLiteral("O arquivo de cartelas validadas não pode ser recriado durante uma gravação."));
    const int before = count();
    m_index.clear();
    m_changedSinceNotice = true;
    // The file is emptied in one transaction: there is no moment without a register on disk.
    const bool ok = resetTable(m_table, TableFiles::validations()) ? prepareTable() : failTable();
    notifyIfChanged();
    if (ok)
        log(AuditKinds::kRegisterEmptied, {{QStringLiteral("excluidas"), before}}, false);
    return ok;
}

bool ValidationRegister::readIndexFromFile(QString *error)
{
    RegisterIndex::Filler filler(m_index);
    return RegisterFile::read(
        filePath(), false, [&filler](const RegisterEntry &e) { filler.add(e); }, error);
}

bool ValidationRegister::reloadIndex()
{
    m_index.clear();
    m_changedSinceNotice = true;
    QString error;
    if (readIndexFromFile(&error))
        return true;
    // The file no longer reads as the register: stop writing to it rather than guess.
    m_index.clear();
    m_table.close();
    return fail(error);
}

void ValidationRegister::noteRemoved(int numero)
{
    if (m_batchRemoved) {
        const RegisterEntry removed = m_index.entry(numero).value_or(RegisterEntry{numero, {}, {}});
        m_batchRemoved->add(removed.numero, removed.lote, removed.lan);
    }
    m_index.remove(numero);
    noteChange();
}

void ValidationRegister::logImport(const QJsonObject &details)
{
    log(AuditKinds::kImport, details, false);
}

void ValidationRegister::log(const char *kind, QJsonObject details, bool calledInBatch)
{
    if (m_log && !calledInBatch)
        m_log->append(kind, details);
}

// The cards are already on disk; the entry says which, by their fingerprints in the order they
// were changed (RegisterFingerprint's lines), so the imported file can be matched against it.
void ValidationRegister::logBatch()
{
    const RegisterFingerprint &inserted = *m_batchInserted;
    const RegisterFingerprint &removed = *m_batchRemoved;
    if (m_log && (inserted.count() > 0 || removed.count() > 0))
        m_log->append(AuditKinds::kRegisterBatch, {{QStringLiteral("inseridas"), inserted.count()},
                                                   {QStringLiteral("inseridas_sha256"), inserted.hex()},
                                                   {QStringLiteral("excluidas"), removed.count()},
                                                   {QStringLiteral("excluidas_sha256"), removed.hex()}});
}

void ValidationRegister::noteChange()
{
    m_changedSinceNotice = true;
    if (m_batchDepth == 0)
        notifyIfChanged();
}

void ValidationRegister::notifyIfChanged()
{
    if (!m_changedSinceNotice)
        return;
    m_changedSinceNotice = false;
    emit changed();
}

// --- batches -----------------------------------------------------------------------------

ValidationRegister::Batch::Batch(ValidationRegister &reg, bool partOfOperation) : m_register(reg)
{
    if (!reg.isOpen())
        return;
    if (reg.m_batchDepth++ == 0) {
        reg.m_batchFailed = false;
        reg.m_batchInserted.reset();
        reg.m_batchRemoved.reset();
        if (!partOfOperation) {
            reg.m_batchInserted.emplace();
            reg.m_batchRemoved.emplace();
        }
    }
    m_tableBatch.emplace(reg.m_table);
    m_active = true;
}

ValidationRegister::Batch::~Batch()
{
    if (m_active)
        finish(false);
}

bool ValidationRegister::Batch::commit()
{
    if (!m_active)
        return false;
    finish(true);
    return !m_register.m_batchFailed;
}

void ValidationRegister::Batch::finish(bool keep)
{
    ValidationRegister &reg = m_register;
    m_active = false;
    const bool outermost = reg.m_batchDepth == 1;
    if (!keep)
        reg.m_batchFailed = true;
    // An inner batch only counts down; the outermost commits, unless something inside failed.
    if (!reg.m_batchFailed && (!reg.writeStaged() || !m_tableBatch->commit())) {
        reg.failTable();
        reg.m_batchFailed = true;
    }
    m_tableBatch.reset(); // rolls back what was not committed
    if (reg.m_batchFailed)
        reg.m_staged.clear();
    --reg.m_batchDepth;
    if (!outermost)
        return;
    // A register closed meanwhile has dropped its memory already; there is nothing to reload.
    if (reg.m_batchFailed && reg.isOpen())
        reg.reloadIndex();
    else if (reg.m_batchInserted)
        reg.logBatch();
    reg.m_batchInserted.reset();
    reg.m_batchRemoved.reset();
    reg.notifyIfChanged();
}
