// Renders the program's pictures from the SVG symbol families: every id the
// manifest names at its size and at twice that size, the drag cursors and
// legends composed from the same symbols, the resource list and a contact
// sheet of the whole set.
//   quorsymbols <symbols folder> <output folder> <contact sheet png>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QBuffer>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Frame {
    QRectF rect; // where the element's frame lies in its file
};

// One SVG file in memory. The renderer draws the file as a whole, and frames gives, by element id,
// the rectangle in the file's own coordinates that cuts one symbol out of it.
struct Family {
    std::unique_ptr<QSvgRenderer> renderer;
    QHash<QString, QRectF> frames;
};

// One line of the manifest. Render splits spec at its first colon into a picture kind and an
// argument; name serves as caption text on the contact sheet.
struct Entry {
    int id = 0;
    // A namespace of its own ("cursor/115"): ids that the pictures also use.
    QString space;
    // The key is also the picture's path below the output folder, without extension, so two
    // entries with equal keys would write the same files. Id 115 gives "115", and with the space
    // "cursor" it gives "cursor/115".
    QString Key() const { return space.isEmpty() ? QString::number(id) : space + QLatin1Char('/') + QString::number(id); }
    // Pixels at scale 1; the second rendering of the picture has twice these.
    QSize size;
    QString spec;
    QString name;
};

// Set by Fail and printed by main, which is why the functions between them pass on no more than a
// bool.
QString g_error;
QString g_fontFamily = QStringLiteral("Liberation Sans");

bool Fail(const QString& text)
{
    // The first message is kept, as it is the one nearest the cause; a later failure can't replace
    // it.
    if (g_error.isEmpty())
        g_error = text;
    // The constant false lets a caller report and leave in one statement, "return Fail(...)".
    return false;
}

// Every symbol is a top-level <g id="..." transform="translate(x,y)"> whose
// first <rect> is its frame: the area the picture shows.
bool ReadFrames(const QString& path, QHash<QString, QRectF>* frames)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(path));
    QXmlStreamReader xml(&f);
    // The root element is depth 1, a symbol's group depth 2 and its frame depth 3. A rect inside a
    // nested group is at depth 4 or more and is not taken for a frame.
    int depth = 0;
    QString open;
    QPointF origin;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto a = xml.attributes();
            if (depth == 2 && xml.name() == QLatin1String("g") && a.hasAttribute(QLatin1String("id"))) {
                open = a.value(QLatin1String("id")).toString();
                // Reset for each group, so that one without a translate does not inherit the
                // offset of the group before it.
                origin = QPointF();
                const QString t = a.value(QLatin1String("transform")).toString().trimmed();
                if (t.startsWith(QLatin1String("translate("))) {
                    // Takes what stands between the parentheses: "translate(12,34)" has 16
                    // characters, so 5 are taken from position 10, "12,34". The transform must be
                    // a single translate with two numbers; with anything else the origin stays at
                    // (0,0).
                    const QStringList xy = t.mid(10, t.size() - 11).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
                    if (xy.size() == 2)
                        origin = QPointF(xy[0].toDouble(), xy[1].toDouble());
                }
            } else if (depth == 3 && !open.isEmpty() && xml.name() == QLatin1String("rect")) {
                // The first rect wins; later ones in the same group belong to the drawing and must
                // not move the frame.
                if (!frames->contains(open))
                    frames->insert(open, QRectF(origin.x() + a.value(QLatin1String("x")).toDouble(),
                                                origin.y() + a.value(QLatin1String("y")).toDouble(),
                                                a.value(QLatin1String("width")).toDouble(),
                                                a.value(QLatin1String("height")).toDouble()));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Checked before the depth goes down, while the closing group still counts as depth 2.
            // Clearing the id keeps a rect in a following group without an id from being credited
            // to this one.
            if (depth == 2)
                open.clear();
            --depth;
        }
    }
    // Malformed XML also ends the loop above, so the error has to be asked for here, or a
    // half-read file would pass as complete.
    if (xml.hasError())
        return Fail(QStringLiteral("%1: %2").arg(path, xml.errorString()));
    return true;
}

// Loads families on first use and keeps them, so a file is parsed once however many pictures draw
// from it. The renderers belong to this object; a pointer handed out by Find is valid as long as
// it lives.
class Symbols {
public:
    explicit Symbols(QString dir) : m_dir(std::move(dir)) {}

    // The area of an element ("family/element"); the renderer draws it.
    bool Find(const QString& ref, QSvgRenderer** renderer, QRectF* frame)
    {
        // "indoor/cassette4" gives the family "indoor", read from indoor.svg, and the element
        // "cassette4". A slash below 1 means that there is none (-1) or that the family name is
        // empty (0).
        const int slash = ref.indexOf(QLatin1Char('/'));
        if (slash < 1)
            return Fail(QStringLiteral("bad symbol reference %1").arg(ref));
        const QString family = ref.left(slash);
        auto it = m_families.find(family);
        if (it == m_families.end()) {
            auto fam = std::make_unique<Family>();
            const QString path = m_dir + QLatin1Char('/') + family + QStringLiteral(".svg");
            if (!ReadFrames(path, &fam->frames))
                return false;
            fam->renderer = std::make_unique<QSvgRenderer>(path);
            if (!fam->renderer->isValid())
                return Fail(QStringLiteral("%1 is not valid SVG").arg(path));
            // Stored only after both the frames and the renderer have loaded, so a family that
            // failed is not found half-filled by a later lookup.
            it = m_families.emplace(family, std::move(fam)).first;
        }
        const QString element = ref.mid(slash + 1);
        // Asked for explicitly because value() would answer an unknown element with an empty
        // rectangle instead of a failure.
        if (!it->second->frames.contains(element))
            return Fail(QStringLiteral("no element %1").arg(ref));
        *renderer = it->second->renderer.get();
        *frame = it->second->frames.value(element);
        return true;
    }

    // Draws part of an element (in its own units, from its frame's corner)
    // into a target rectangle.
    bool Draw(QPainter& p, const QString& ref, const QRectF& target, const QRectF& part = QRectF())
    {
        QSvgRenderer* r = nullptr;
        QRectF frame;
        if (!Find(ref, &r, &frame))
            return false;
        // An invalid part, such as the default one, means the whole frame. Otherwise part is moved
        // to the frame's corner: with a frame at (100,50), the part (2,0,66,70) becomes the box
        // (102,50,66,70).
        QRectF box = frame;
        if (part.isValid())
            box = QRectF(frame.topLeft() + part.topLeft(), part.size());
        // The renderer draws the whole family; only the element's box shows.
        r->setViewBox(box);
        p.save();
        // With the box mapped onto the target, neighbouring symbols land outside it, where the
        // clip cuts them off. The clip lasts until restore, so what the caller draws next is not
        // limited by it.
        p.setClipRect(target, Qt::IntersectClip);
        // The box is stretched to fill the target, so a caller that wants the proportions kept
        // must pass a target of the same shape.
        r->render(&p, target);
        p.restore();
        return true;
    }

    // Gives an empty size when the lookup fails; the reason is then already in g_error.
    QSizeF SizeOf(const QString& ref)
    {
        QSvgRenderer* r = nullptr;
        QRectF frame;
        return Find(ref, &r, &frame) ? frame.size() : QSizeF();
    }

private:
    QString m_dir;
    std::map<QString, std::unique_ptr<Family>> m_families;
};

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be filled before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    return image;
}

QFont Font(double pixels, bool bold = false)
{
    QFont f(g_fontFamily);
    // Sized in pixels, not points, so that text grows with the picture's scale and not with the
    // screen's resolution. Rounded to the nearest pixel, and at least 1 because Qt refuses a pixel
    // size of 0.
    f.setPixelSize(std::max(1, int(pixels + 0.5)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A drag cursor: the pointer, the item's icon (the left square of its
// symbol) and a mark that says whether the item can be dropped here.
bool DrawCursor(Symbols& symbols, QPainter& p, const QString& ref, bool drop, double s)
{
    // Coordinates here are units multiplied by s. The icon box reaches to 30 and the mark to 31,
    // so the drawing fits a picture of 32 by 32 units.
    const QRectF icon(10 * s, 10 * s, 20 * s, 20 * s);
    p.setPen(QPen(QColor(0x33, 0x41, 0x4e), 1 * s));
    p.setBrush(Qt::white);
    // Inset by half the pen's width, so that the 1-unit outline lies inside the icon box.
    p.drawRoundedRect(icon.adjusted(0.5 * s, 0.5 * s, -0.5 * s, -0.5 * s), 2 * s, 2 * s);
    // A failed lookup needs no check here: the side turns negative, the part is then invalid, and
    // Draw fails on the same reference.
    const QSizeF size = symbols.SizeOf(ref);
    const double side = std::min(size.width(), size.height());
    if (!symbols.Draw(p, ref, icon.adjusted(2 * s, 2 * s, -2 * s, -2 * s), QRectF(0, 0, side, side)))
        return false;
    // Drawn after the icon, so that the pointer stays on top where the two meet; its tip is at
    // (1,1).
    QPainterPath arrow;
    arrow.moveTo(1 * s, 1 * s);
    arrow.lineTo(1 * s, 15 * s);
    arrow.lineTo(4.5 * s, 11.5 * s);
    arrow.lineTo(7 * s, 17 * s);
    arrow.lineTo(9 * s, 16 * s);
    arrow.lineTo(6.5 * s, 10.5 * s);
    arrow.lineTo(11 * s, 10.5 * s);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::white, 1 * s));
    p.setBrush(Qt::black);
    p.drawPath(arrow);
    const QRectF mark(19 * s, 0.5 * s, 12 * s, 12 * s);
    if (drop) {
        p.setPen(QPen(Qt::white, 1 * s));
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        p.drawEllipse(mark);
        p.setPen(QPen(Qt::white, 2 * s, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(mark.center().x(), mark.top() + 3 * s), QPointF(mark.center().x(), mark.bottom() - 3 * s));
        p.drawLine(QPointF(mark.left() + 3 * s, mark.center().y()), QPointF(mark.right() - 3 * s, mark.center().y()));
    } else {
        // The ring is 2 units wide on a radius of 5, so it covers 4 to 6 from the centre and its
        // outer edge meets the edge of the mark.
        p.setPen(QPen(QColor(0xc8, 0x1e, 0x1e), 2 * s));
        p.setBrush(Qt::white);
        p.drawEllipse(mark.adjusted(1 * s, 1 * s, -1 * s, -1 * s));
        // Puts the ends of the stroke 2.8 units from the centre both ways, about 3.96 along the
        // diagonal, which is where the ring's inner edge lies.
        const double d = 3.2 * s;
        p.drawLine(QPointF(mark.left() + d, mark.bottom() - d), QPointF(mark.right() - d, mark.top() + d));
    }
    return true;
}

// The legend of a diagram: the symbols it shows and the colours of its
// capacity labels. spec: "<family>,<mode>,<corrected>" with family hr
// (branch controllers) or hp (joints), mode cool, heat or both.
bool DrawLegend(Symbols& symbols, QPainter& p, const QString& spec, QSize size, double s)
{
    const QStringList f = spec.split(QLatin1Char(','));
    if (f.size() != 3)
        return Fail(QStringLiteral("bad legend %1").arg(spec));
    // Any family other than "hr" gets the joint row.
    const bool hr = f[0] == QLatin1String("hr");
    const QString mode = f[1];
    const bool corrected = f[2] == QLatin1String("1");
    const QColor ink(0x33, 0x41, 0x4e), black(0, 0, 0);
    p.setPen(QPen(ink, 1 * s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5 * s, 0.5 * s, size.width() * s - 1 * s, size.height() * s - 1 * s));
    double y = 4;
    // Draws one row and moves y down by its height plus a gap of 3, so the calls must come in
    // top-to-bottom order. The rows start at 4, 31 and 50, and the last ends at 66 units.
    const auto row = [&](const QString& ref, const QString& text, QRectF part = QRectF(), double h = 16) {
        // The symbol as the diagram shows it, shrunk to the row.
        const QSizeF natural = part.isValid() ? part.size() : symbols.SizeOf(ref);
        // Covers a symbol that was not found, and keeps the divisions below from dividing by zero.
        if (natural.isEmpty())
            return false;
        // The smaller factor makes the symbol fit both the 52-unit column and the row. The outdoor
        // unit's 66 by 70 part in a row of 24 gets min(0.79, 0.34), so it is about 22.6 wide and
        // starts at about 19.7.
        const double k = std::min(52.0 / natural.width(), h / natural.height());
        const QRectF target((5 + (52 - natural.width() * k) / 2) * s, (y + (h - natural.height() * k) / 2) * s,
                            natural.width() * k * s, natural.height() * k * s);
        if (!symbols.Draw(p, ref, target, part))
            return false;
        p.setPen(black);
        p.setFont(Font(11 * s));
        // The text starts 5 units right of the symbol column, which ends at 57, and stops 2 units
        // short of the legend's edge.
        p.drawText(QRectF(62 * s, y * s, (size.width() - 64) * s, h * s), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += h + 3;
        return true;
    };
    // One module of the outdoor unit: the whole picture is too wide to read at row height.
    if (!row(QStringLiteral("outdoor/hp1"), QStringLiteral("Outdoor unit"), QRectF(2, 0, 66, 70), 24))
        return false;
    if (hr) {
        if (!row(QStringLiteral("controllers/main"), QStringLiteral("Branch controller")))
            return false;
    } else if (!row(QStringLiteral("branches/joint"), QStringLiteral("Joint / header")))
        return false;
    if (!row(QStringLiteral("indoor/cassette4"), QStringLiteral("Indoor unit")))
        return false;
    // The lines below the symbols (the label sample and the capacity notes)
    // depend on the unit and label settings; the legend box writes them.
    (void)mode;
    (void)corrected;
    return true;
}

// Draws one manifest entry at a scale. The image is handed out even on failure, so the caller must
// go by the result before using it.
bool Render(Symbols& symbols, const Entry& e, double scale, QImage* out)
{
    const QSize px(int(e.size.width() * scale + 0.5), int(e.size.height() * scale + 0.5));
    QImage image = Blank(px);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // "svg:indoor/cassette4" splits into "svg" and "indoor/cassette4". Without a colon the
    // position is -1, and both halves become the whole spec, which ends in a failure below.
    const int colon = e.spec.indexOf(QLatin1Char(':'));
    const QString how = e.spec.left(colon);
    const QString arg = e.spec.mid(colon + 1);
    bool ok = false;
    if (how == QLatin1String("svg"))
        ok = symbols.Draw(p, arg, QRectF(QPointF(0, 0), QSizeF(px)));
    else if (how == QLatin1String("no") || how == QLatin1String("drop"))
        ok = DrawCursor(symbols, p, arg, how == QLatin1String("drop"), scale);
    else if (how == QLatin1String("icon")) {
        const QSizeF size = symbols.SizeOf(arg);
        const double side = std::min(size.width(), size.height());
        // The square with the line that closes it on the right (drawn over
        // the square's edge), and half a unit above and below to match, so
        // that the icon shows a whole box.
        ok = symbols.Draw(p, arg, QRectF(QPointF(0, 0), QSizeF(px)), QRectF(0, -0.5, side + 1, side + 1));
    } else if (how == QLatin1String("legend"))
        ok = DrawLegend(symbols, p, arg, e.size, scale);
    else
        Fail(QStringLiteral("unknown picture kind in %1").arg(e.spec));
    // The painter lets go of the image before it is copied out.
    p.end();
    *out = image;
    return ok;
}

// Appends one entry for each line of the form "id size picture name...", such as "cursor/115 32x32
// drop:indoor/cassette4 Indoor unit". It stops at the first bad line, with the entries before it
// already in the list.
bool ReadManifest(const QString& path, std::vector<Entry>* entries)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(path));
    QTextStream in(&f);
    // Counts blank and comment lines too, so that messages give the line an editor shows.
    int lineNo = 0;
    QHash<QString, int> seen;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Any run of blanks separates fields, so a picture spec can't contain a space. The words
        // from the fourth on are joined again as the name.
        const QStringList f3 = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f3.size() < 3)
            return Fail(QStringLiteral("%1:%2: id, size and picture expected").arg(path).arg(lineNo));
        Entry e;
        bool ok = false;
        QString idText = f3[0];
        // A leading slash is not taken as a separator: "/115" stays whole and then fails as a
        // number.
        if (const int slash = int(idText.indexOf(QLatin1Char('/'))); slash > 0) {
            e.space = idText.left(slash);
            idText = idText.mid(slash + 1);
        }
        e.id = idText.toInt(&ok);
        const QStringList wh = f3[1].split(QLatin1Char('x'));
        // toInt gives 0 for text that is not a number, so the test for less than 1 refuses that as
        // well as zero and negative sizes.
        if (!ok || wh.size() != 2 || wh[0].toInt() < 1 || wh[1].toInt() < 1)
            return Fail(QStringLiteral("%1:%2: bad id or size").arg(path).arg(lineNo));
        // Compares the parsed number, so "0115" and "115" clash, while "115" and "cursor/115" do
        // not.
        if (seen.contains(e.Key()))
            return Fail(QStringLiteral("%1:%2: id %3 given twice").arg(path).arg(lineNo).arg(e.Key()));
        seen.insert(e.Key(), lineNo);
        e.size = QSize(wh[0].toInt(), wh[1].toInt());
        e.spec = f3[2];
        e.name = QStringList(f3.mid(3)).join(QLatin1Char(' '));
        entries->push_back(e);
    }
    return true;
}

// Lays out all cells first and paints them afterwards, because the sheet's height is known only
// once the last row is placed. images[i] must be the picture of entries[i].
QImage ContactSheet(const std::vector<Entry>& entries, const std::vector<QImage>& images)
{
    const int width = 1400, pad = 8, label = 26;
    QFont font = Font(10);
    QFontMetrics fm(font);
    // Flow the pictures into rows, each cell as wide as its picture or label.
    struct Cell { int x, y, w; };
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QSize s = images[i].size();
        const QString caption = entries[i].Key();
        // At least 76 wide, so that a small icon still leaves room for some of its name.
        const int w = std::max({s.width(), fm.horizontalAdvance(caption), 76});
        // Starts a new row when the cell and its margin would pass the right edge: at x 1300 a
        // cell 100 wide needs 1408 of 1400, so it moves to x 8.
        if (x + w + pad > width) {
            x = pad;
            // Moves down by the tallest picture of the row, the label strip and the margin: 32 +
            // 26 + 8 = 66.
            y += rowH + label + pad;
            rowH = 0;
        }
        cells.push_back({x, y, w});
        x += w + pad;
        rowH = std::max(rowH, s.height());
    }
    QImage sheet(width, y + rowH + label + pad, QImage::Format_RGB32);
    sheet.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter p(&sheet);
    p.setFont(font);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Cell& c = cells[i];
        const QImage& img = images[i];
        // White lies under each picture, so that its transparent parts stand out from the grey
        // sheet and show its full extent.
        p.fillRect(QRect(c.x, c.y, img.width(), img.height()), Qt::white);
        p.drawImage(c.x, c.y, img);
        p.setPen(Qt::black);
        // The two label lines are 12 high and start 1 and 13 below the picture, so they end at 25,
        // inside the 26 reserved for them.
        p.drawText(QRect(c.x, c.y + img.height() + 1, c.w + pad, 12), Qt::AlignLeft, entries[i].Key());
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawText(QRect(c.x, c.y + img.height() + 13, c.w + pad - 2, 12), Qt::AlignLeft,
                   fm.elidedText(entries[i].name, Qt::ElideRight, c.w + pad - 2));
    }
    return sheet;
}

// Writes a file only when its bytes change, so that an unchanged picture
// does not make the resources build again.
bool WriteIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    // Releases the file before the same path is opened for writing.
    old.close();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return Fail(QStringLiteral("cannot write %1").arg(path));
    return true;
}

// Encodes in memory, so that WriteIfChanged can compare the bytes with the file on disk before
// touching it.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Returns 2 for wrong usage and 1 for a failure. It stops at the first picture that fails: those
// written before it stay, and the resource list is left as it was.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quorsymbols <symbols folder> <output folder> <contact sheet png>\n");
        return 2;
    }
    // Must be set before the application object is made, since that is when Qt loads its platform
    // plugin. With it the tool runs on a machine without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    // Needs the application object for the font database. A missing font is no more than a
    // warning, though the legends' text may then come out different.
    if (!QFontDatabase::families().contains(g_fontFamily))
        std::fprintf(stderr, "quorsymbols: %s is not installed; texts use a substitute\n", qPrintable(g_fontFamily));
    std::vector<Entry> entries;
    if (!ReadManifest(dir + QStringLiteral("/pictures.txt"), &entries)) {
        std::fprintf(stderr, "quorsymbols: %s\n", qPrintable(g_error));
        return 1;
    }
    QDir().mkpath(outDir);
    Symbols symbols(dir);
    std::vector<QImage> images;
    // The file names are relative to the list, which is written to the output folder itself, so a
    // picture is reached as ":/bitmaps/cursor/115.png".
    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/bitmaps\">\n");
    for (const Entry& e : entries) {
        QImage one, two;
        // The double size is drawn afresh from the SVG, not enlarged from the first image, so its
        // lines stay sharp.
        if (!Render(symbols, e, 1.0, &one) || !Render(symbols, e, 2.0, &two)) {
            std::fprintf(stderr, "quorsymbols: picture %s: %s\n", qPrintable(e.Key()), qPrintable(g_error));
            return 1;
        }
        const QString base = e.Key();
        // An id with a space of its own lies in a subfolder, which must exist before its pictures
        // are written.
        if (!e.space.isEmpty())
            QDir().mkpath(outDir + QLatin1Char('/') + e.space);
        // Qt finds the "@2x" file beside the plain one by its name and uses it on high-density
        // screens.
        if (!WriteIfChanged(outDir + QLatin1Char('/') + base + QStringLiteral(".png"), Png(one))
            || !WriteIfChanged(outDir + QLatin1Char('/') + base + QStringLiteral("@2x.png"), Png(two))) {
            std::fprintf(stderr, "quorsymbols: %s\n", qPrintable(g_error));
            return 1;
        }
        qrc += QStringLiteral("    <file>%1.png</file>\n    <file>%1@2x.png</file>\n").arg(base);
        // One image for each entry, in the same order, as ContactSheet expects; a failed entry has
        // already ended the program.
        images.push_back(one);
    }
    qrc += QStringLiteral("</qresource>\n</RCC>\n");
    // Written after the pictures, so that the list names files that exist. The folder of the
    // contact sheet is not created here and must be there already.
    if (!WriteIfChanged(outDir + QStringLiteral("/symbols.qrc"), qrc.toUtf8())
        || !ContactSheet(entries, images).save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "quorsymbols: cannot write the resource list or the contact sheet\n");
        return 1;
    }
    return 0;
}
