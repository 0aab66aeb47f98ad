// Feeds arbitrary bytes to the proposal spec table reader, then looks up and
// formats every row it kept, as the proposal writers do.
#include <cstddef>
#include <cstdint>
#include <QByteArray>

#include "reports/ProposalCSVGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProposalCSVGenerator g;
    g.ParseProposalSpecs(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (int i = 0; i < g.SpecCount(); ++i) {
        const CProposalCSVGenerator::CProposalSpec* s = g.SpecAt(i);
        for (int kind : {0, 1, 2, 4, 6})
            g.FindProposalSpec(s->model, kind, s->variant, s->ulChoice);
        g.FormatDocumentColumns(s);
        g.RegisterWiringItems(s, i & 1, g.FindIrregularSize(s->model, s->text[1]));
    }
    return 0;
}
