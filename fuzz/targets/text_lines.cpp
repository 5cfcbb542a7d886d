// A text file from a sales machine read line by line, as the text import reads it: whatever its
// bytes, the lines read are the file's own, split at each LF with a CR before it dropped, the
// reading reaches the end, and a line names a card of the bank or is skipped.
#include "FuzzCheck.h"
#include "PrivateFolder.h"

#include "validation/TextFileImport.h"
#include "validation/TextFileLines.h"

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

void checkLine(QStringView line)
{
    const TextFileLine::Read read = TextFileLine::read(line);
    fuzzCheck(read.number.isEmpty() || (read.number.data() >= line.data() &&
                                        read.number.data() + read.number.size() <= line.data() + line.size()),
              "o número citado é parte da linha");
    if (read.kind == TextFileLine::Kind::Card)
        fuzzCheck(read.card >= 1 && read.card <= 1'000'000 && read.number.toLongLong() == read.card,
                  "uma linha aceita nomeia, como escrita, uma cartela do banco");
    if (read.kind == TextFileLine::Kind::OutsideBank)
        fuzzCheck(!read.number.isEmpty(), "um número fora do banco é citado no registro");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("vendas.txt");
    PrivateFolder::empty();
    fuzzCheck(PrivateFolder::writeFile(name, bytes), "o arquivo de entrada pôde ser gravado");
    TextFileLines file(PrivateFolder::folder().resolve(name));
    fuzzCheck(file.open(), "um arquivo presente abre");
    QStringList lines;
    for (QString line; file.next(&line);) {
        checkLine(line);
        lines << line;
    }
    fuzzCheck(file.errorString().isEmpty(), "um arquivo curto é lido sem erro");
    fuzzCheck(file.bytesRead() == file.size() && file.size() == bytes.size(),
              "a leitura chega ao fim do arquivo");
    fuzzCheck(lines == expectedLines(bytes), "as linhas lidas são as do arquivo");
    return 0;
}
