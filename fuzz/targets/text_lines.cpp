// A text file from a sales machine read line by line, as the text import reads it: whatever its
// bytes, the lines read are the file's own, split at each LF with a CR before it dropped, the
// reading reaches the end, and a line names the card of the bank written in it or none.
#include "FuzzCheck.h"
#include "PrivateFolder.h"

#include "validation/TextFileImport.h"
#include "validation/TextFileLines.h"

#include <algorithm>
#include <optional>

namespace {

// The lines the file holds, worked out on the whole file at once.
QStringList expectedLines(const QByteArray &bytes)
{
    QList<QByteArray> pieces = bytes.split('\n');
    if (pieces.last().isEmpty())
        pieces.removeLast(); // the end of the last line, or an empty file
    QStringList lines;
    for (QByteArray &piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        lines << TextFileLines::decode(piece);
    }
    return lines;
}

// The card a line names, worked out from its characters: blanks and control characters around a
// run of digits whose value, leading zeros dropped, is from 1 to 1,000,000.
std::optional<int> cardWritten(QStringView line)
{
    const auto around = [](QChar c) { return c.unicode() <= u' ' || c.category() == QChar::Other_Control; };
    while (!line.isEmpty() && around(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && around(line.back()))
        line.chop(1);
    if (line.isEmpty() ||
        !std::all_of(line.begin(), line.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (line.size() > 1 && line.front() == u'0')
        line = line.sliced(1);
    const int card = line.size() <= 7 ? line.toInt() : 0;
    return card >= 1 && card <= 1'000'000 ? std::optional<int>(card) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("vendas.txt");
    PrivateFolder::empty();
    fuzzCheck(PrivateFolder::writeFile(name, bytes), "o arquivo de entrada pôde ser gravado");
    // A small block of an odd size: most inputs then cross blocks, at every place of a line and of
    // a CR LF pair.
    TextFileLines file(PrivateFolder::folder().resolve(name), 61);
    fuzzCheck(file.open(), "um arquivo presente abre");
    QStringList lines;
    for (QString line; file.next(&line);) {
        fuzzCheck(TextFileLine::card(line) == cardWritten(line), "a linha nomeia a cartela nela escrita");
        lines << line;
    }
    fuzzCheck(file.errorString().isEmpty(), "um arquivo curto é lido sem erro");
    fuzzCheck(file.bytesRead() == file.size() && file.size() == bytes.size(),
              "a leitura chega ao fim do arquivo");
    fuzzCheck(lines == expectedLines(bytes), "as linhas lidas são as do arquivo");
    return 0;
}
