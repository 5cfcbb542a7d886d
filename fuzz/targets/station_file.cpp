// The import of a validation station's file (Vali99.cds), which another program writes: whatever
// the file holds, a row leaves it only once its card is safe in the register, and the register
// holds, in memory and on disk, exactly the cards the import counted.
#include "CardFixtures.h"
#include "FuzzCheck.h"
#include "PrivateFolder.h"
#include "TableFileTarget.h"

#include "carddata/AuthCode.h"
#include "carddata/CardBank.h"
#include "validation/RegisterFile.h"
#include "validation/StationImport.h"
#include "validation/ValidationRegister.h"

#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <optional>

namespace {

using CardFixtures::builtInBank;
using CardFixtures::password;

const QString kStation = QStringLiteral("Vali99.cds");

// Whether SQLite finds the file sound: the rows of a damaged one may read differently each time.
bool isSound(const WorkingFolder &folder)
{
    LocalTable table(folder, kStation);
    return table.open(LocalTable::Access::ReadOnly) && table.structureIsSound();
}

// The CrtP text of every row by its row id, read apart from the import; nothing when the file
// cannot be read as a station file.
std::optional<QHash<qint64, QString>> stationRows(const WorkingFolder &folder)
{
    LocalTable table(folder, kStation);
    if (!table.open(LocalTable::Access::ReadOnly) || table.fieldIndex(QStringLiteral("CrtP")) < 0)
        return std::nullopt;
    const int crtp = table.fieldIndex(QStringLiteral("CrtP"));
    LocalTable::Reader rows(table, LocalTable::Reader::Values::AsStored);
    QHash<qint64, QString> found;
    while (rows.next())
        found.insert(rows.rowId(), rows.text(crtp));
    if (!rows.errorString().isEmpty())
        return std::nullopt;
    return found;
}

// The register lives beside the private folder, out of what each input empties, and stays open
// from one input to the next: loading it walks a million card places, which costs far more than
// an import. Each input starts from it empty.
ValidationRegister &emptyRegister()
{
    static QTemporaryDir dir(PrivateFolder::folder().path() + QStringLiteral("-registro"));
    static ValidationRegister reg{WorkingFolder(dir.path())};
    fuzzCheck(reg.open() && (reg.count() == 0 || reg.clear()), "o registro abre e se esvazia");
    return reg;
}

// The cards the register's file holds, read from disk apart from the register in memory.
QList<int> cardsOnDisk(const ValidationRegister &reg)
{
    QList<int> cards;
    QString error;
    fuzzCheck(
        RegisterFile::read(
            reg.filePath(), true, [&cards](const RegisterEntry &entry) { cards << entry.numero; }, &error),
        "o arquivo do registro se lê");
    return cards;
}

void checkImport(const WorkingFolder &folder, bool withPassword)
{
    ValidationRegister &reg = emptyRegister();
    const QByteArray bytes = PrivateFolder::readFile(kStation);
    const bool sound = isSound(folder);
    const std::optional<QHash<qint64, QString>> before = stationRows(folder);
    const CardAuthenticator authenticator{builtInBank(), password(withPassword), 1};
    const StationImport::Result result = StationImport::run(folder.resolve(kStation), reg, authenticator,
                                                            {[](const QString &) {}}, [](const Notice &) {});
    fuzzCheck(reg.count() == result.inserted, "o registro tem as cartelas que a importação contou");
    QList<int> inMemory;
    for (int k = 0; k < reg.count(); ++k)
        inMemory << reg.entryAt(k).numero;
    // An import that ends without a card inserted has nothing of its own on disk to compare.
    if (result.inserted > 0 || result.failure)
        fuzzCheck(cardsOnDisk(reg) == inMemory,
                  "o registro no disco tem o que a importação deixou na memória");
    fuzzCheck(QFileInfo::exists(folder.resolve(kStation)), "o arquivo da estação nunca é apagado");

    if (!sound) {
        fuzzCheck(PrivateFolder::readFile(kStation) == bytes, "um arquivo danificado não muda");
        return;
    }
    const std::optional<QHash<qint64, QString>> after = stationRows(folder);
    if (!before)
        return;
    fuzzCheck(after.has_value(), "um arquivo da estação legível continua legível depois da importação");
    int removed = 0;
    for (auto row = before->begin(); row != before->end(); ++row) {
        if (after->contains(row.key())) {
            fuzzCheck(after->value(row.key()) == row.value(), "uma linha que fica no arquivo não muda");
            continue;
        }
        ++removed;
        bool isNumber = false;
        const qint64 card = row.value().trimmed().toLongLong(&isNumber);
        fuzzCheck(isNumber && CardBank::isCardNumber(card) && reg.contains(int(card)),
                  "uma linha só sai do arquivo com a sua cartela no registro");
    }
    fuzzCheck(after->size() + removed == before->size(), "nenhuma linha aparece no arquivo");
    if (result.completed)
        fuzzCheck(removed == result.inserted + result.recovered,
                  "saem do arquivo as linhas importadas, nem mais nem menos");
}

TableFileTarget stationTarget(bool withPassword)
{
    QStringList words = {QStringLiteral("asfdvgdsaf"), QString()};
    // Codes that match a card when the password is set, so that the generated files can hold them.
    for (int card = 1; card <= 9; ++card)
        words << authCode(builtInBank(), password(true), 1, card);
    return {kStation,
            {{QStringLiteral("CrtP"), FieldType::Integer},
             {QStringLiteral("CodAut"), FieldType::String, 10},
             {QStringLiteral("Lote"), FieldType::Integer},
             {QStringLiteral("Lan"), FieldType::Integer}},
            words,
            [withPassword](const WorkingFolder &folder) { checkImport(folder, withPassword); }};
}

} // namespace

std::vector<TableFileTarget> tableFileTargets()
{
    return {stationTarget(false), stationTarget(true)};
}
