// Feeds arbitrary bytes to the reader of the unit-data collection's list
// file: the first line picks the model looked up, the rest is the file.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "framework/TextCodec.h"
#include "reports/UnitDataPdfList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = bytes.indexOf('\n');
    const QString model = QString::fromLatin1(cut < 0 ? bytes : bytes.left(cut));
    const QString text = CTextCodec::Current().Decode(cut < 0 ? QByteArray() : bytes.mid(cut + 1));
    CUnitDataPdfList list;
    list.ReadText(text, model);
    // Every offered entry has a file and a version beside it.
    if (list.EntryCount() > list.Files().size() || list.Files().size() != list.Versions().size())
        __builtin_trap();
    QString message;
    for (int i = 0; i < list.Files().size(); ++i)
        list.DocumentPath(i, &message);
    return 0;
}
