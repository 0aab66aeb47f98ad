/*
 * Run hands each line to Step, which checks its exact form and then changes the current layer,
 * colour or linetype, adds an entity, or moves entities in and out of a block. Entities take the
 * settings in force when they are drawn. The queries and the painting read the list that results,
 * so they come after Run. Nothing is reset between runs: a second Run on the same object carries
 * on from the first, and a separate script needs a new object.
 */
#pragma once
// Reads an AutoCAD script as AutoCAD would (the commands the program
// writes, nothing else: an unknown line fails), keeps the current layer,
// colour, linetype and style, and paints the drawing into a QImage (y up,
// AutoCAD's colours, hidden lines dashed, texts fitted between their
// points, an insertion as a cross with its block name). Tests ask it for
// the entities of a layer and the extent.
//
//   ScriptReplay r; bool ok = r.Run(lines);   error() tells the first bad line
//   r.Entities(layer)   r.Extent()   r.Save(name)  (<build>/screenshots/autocad/<name>.png)
//   r.UnlistedBlocks()  the inserted names the block manifest beside the program lacks
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

// The kind decides how many points there are: two for a line, a rectangle (opposite corners) and a
// text (the ends of its baseline), one for a circle (centre) and an insertion. Paint indexes them
// without a check, so a new way of making entities must keep to this.
struct ReplayEntity {
    enum Kind { kLine, kRect, kCircle, kText, kInsert } kind;
    explicit ReplayEntity(Kind k) : kind(k) {}
    QString layer;
    int color = 7;
    QString linetype;
    std::vector<QPointF> points;
    double size = 0; // circle radius or text height
    QString text;    // text or block name
};

class ScriptReplay {
public:
    bool Run(const QStringList& lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (!Step(lines[i])) {
                m_error = QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i]);
                return false;
            }
        }
        return true;
    }
    const QString& error() const { return m_error; }
    const std::vector<ReplayEntity>& Entities() const { return m_entities; }
    // Returns copies in drawing order; the layer name must match exactly, case included.
    std::vector<ReplayEntity> Entities(const QString& layer) const
    {
        std::vector<ReplayEntity> out;
        for (const auto& e : m_entities)
            if (e.layer == layer)
                out.push_back(e);
        return out;
    }
    QRectF Extent() const
    {
        QRectF r;
        // A rectangle without width and height is null to Qt, and united() ignores it, so each
        // point counts as a square of 0.001. Points (0,0) and (10,5) give an extent of 10.001 by
        // 5.001. Only points count, not a circle's radius or a text's height; with no entities the
        // result stays null.
        for (const auto& e : m_entities)
            for (const QPointF& p : e.points)
                r = r.isNull() ? QRectF(p, QSizeF(0.001, 0.001)) : r.united(QRectF(p, QSizeF(0.001, 0.001)));
        return r;
    }
    // The manifest of the block drawings, copied beside the test programs.
    static QStringList BlockManifest()
    {
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/dwg/blocks.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList names;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // Trimming also drops the carriage return that a file with Windows line ends leaves
            // after the split.
            const QString name = QString::fromLatin1(line).trimmed();
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
                names << name;
        }
        return names;
    }
    // Inserted blocks the manifest lacks; every name when there is no manifest.
    QStringList UnlistedBlocks() const
    {
        // Read once, at the first call in the process; a manifest changed after that is not seen.
        static const QStringList manifest = BlockManifest();
        QStringList out;
        for (const auto& e : m_entities)
            if (e.kind == ReplayEntity::kInsert && !manifest.contains(e.text) && !out.contains(e.text))
                out << e.text;
        return out;
    }
    QImage Paint(double scale = 3.0) const
    {
        // The 420 by 297 page is always part of the picture, so an empty drawing still gives an
        // image: at scale 3 it is 1280 by 911 pixels, with a margin of 10 on each side.
        QRectF extent = Extent().united(QRectF(0, 0, 420, 297));
        QImage image(int(extent.width() * scale) + 20, int(extent.height() * scale) + 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Turns the drawing's upward y into the image's downward y. For the bare page at scale 3,
        // (0,297) lands on pixel (10,10) and (420,0) on (1270,901). QRectF's bottom() is its
        // largest y, which is the top edge of the drawing.
        auto at = [&](QPointF q) {
            return QPointF(10 + (q.x() - extent.left()) * scale, 10 + (extent.bottom() - q.y()) * scale);
        };
        p.setPen(QPen(Qt::lightGray, 1, Qt::DotLine));
        p.drawRect(QRectF(at(QPointF(0, 297)), at(QPointF(420, 0))));
        for (const auto& e : m_entities) {
            QPen pen(Colour(e.color), 1, e.linetype == QLatin1String("HIDDEN") ? Qt::DashLine : Qt::SolidLine);
            p.setPen(pen);
            switch (e.kind) {
            case ReplayEntity::kLine: p.drawLine(at(e.points[0]), at(e.points[1])); break;
            // Flipping y can leave the second corner above the first, a negative height that
            // normalized() turns round.
            case ReplayEntity::kRect: p.drawRect(QRectF(at(e.points[0]), at(e.points[1])).normalized()); break;
            case ReplayEntity::kCircle: p.drawEllipse(at(e.points[0]), e.size * scale, e.size * scale); break;
            case ReplayEntity::kText: {
                const QPointF a = at(e.points[0]), b = at(e.points[1]);
                QFont f = p.font();
                f.setPixelSize(std::max(4, int(e.size * scale)));
                p.setFont(f);
                // The text is to fill the distance between its two points. The floors of 1 here
                // and on the natural width keep the stretch positive and its divisor from being
                // zero, also for points that coincide.
                const double w = std::max(1.0, b.x() - a.x());
                QRectF box(a.x(), a.y() - e.size * scale, w, e.size * scale);
                p.save();
                const double natural = std::max(1.0, double(p.fontMetrics().horizontalAdvance(e.text)));
                // Moving the origin to the box first makes the stretch work from the text's left
                // end. A text 90 pixels wide by nature between points 180 pixels apart is drawn at
                // twice its width; the rectangle below is therefore given in the natural width.
                // Without save and restore the stretch would stay on for the entities after it.
                p.translate(box.topLeft());
                p.scale(w / natural, 1.0);
                p.drawText(QRectF(0, 0, natural, box.height()), Qt::AlignLeft | Qt::AlignBottom, e.text);
                p.restore();
                break;
            }
            case ReplayEntity::kInsert: {
                // The cross and its label have a fixed size in pixels, whatever the scale, since
                // the block's own drawing is not read.
                const QPointF c = at(e.points[0]);
                p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
                p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
                QFont f = p.font();
                f.setPixelSize(9);
                p.setFont(f);
                p.drawText(c + QPointF(5, -5), e.text);
                break;
            }
            }
        }
        return image;
    }
    QString Save(const QString& name, double scale = 3.0) const
    {
        const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots/autocad"));
        // QImage::save does not create folders, so the folder is made first.
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        Paint(scale).save(path);
        return path;
    }

private:
    static QColor Colour(int c)
    {
        switch (c) {
        case 1: return Qt::red;
        case 2: return QColor(200, 180, 0);
        case 3: return Qt::darkGreen;
        case 4: return Qt::darkCyan;
        case 5: return Qt::blue;
        case 6: return Qt::magenta;
        default: return Qt::black;
        }
    }
    // Every real number of a script is "%f": fixed notation, six decimals, a
    // point; "nan", "inf", exponents and other precisions are faults.
    static bool Number(const QString& s, double* v = nullptr)
    {
        // "12.500000" and "-0.250000" pass; "12.5", "+1.000000" and "1e3" do not. The caller's
        // variable is written only on a match.
        static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d{6}$"));
        if (!number.match(s).hasMatch())
            return false;
        if (v)
            *v = s.toDouble();
        return true;
    }
    static bool Integer(const QString& s)
    {
        static const QRegularExpression integer(QStringLiteral("^-?\\d+$"));
        return integer.match(s).hasMatch();
    }
    static bool Point(const QString& s, QPointF* p)
    {
        const QStringList xy = s.split(QLatin1Char(','));
        double x = 0, y = 0;
        // Exactly one comma and no space, both halves in the form Number takes; p is left alone
        // when either fails.
        if (xy.size() != 2 || !Number(xy[0], &x) || !Number(xy[1], &y))
            return false;
        *p = QPointF(x, y);
        return true;
    }
    // The caller fills in what belongs to the kind; the current settings are stamped here, so a
    // later change of layer does not touch entities already drawn.
    void Add(ReplayEntity e)
    {
        e.layer = m_layer;
        e.color = m_color;
        e.linetype = m_linetype;
        m_entities.push_back(std::move(e));
    }
    bool Step(const QString& line)
    {
        // Empty parts are kept, so a space at the end of a line shows as an empty last part. The
        // size checks below rely on that: in a script a space acts as Enter, and a missing or
        // extra one changes what the command does.
        const QStringList w = line.split(QLatin1Char(' '));
        // Compared as whole lines, the space at the end of the erase included, and accepted
        // without effect on the entities or the settings.
        if (line == QLatin1String("Vorda.dwg") || line == QLatin1String(";orda.dwg") || line == QLatin1String("_osnap _off")
            || line == QLatin1String("_erase _all ") || line == QLatin1String("_ZOOM _A") || line == QLatin1String("_redraw"))
            return true;
        // For this command and the limits only the form of the numbers is checked; the values are
        // dropped.
        if (w[0] == QLatin1String("_ltscale"))
            return w.size() == 2 && Number(w[1]);
        if (w[0] == QLatin1String("_limits")) {
            QPointF a, b;
            return w.size() == 3 && Point(w[1], &a) && Point(w[2], &b);
        }
        if (w[0] == QLatin1String("_COLOR") && w.size() == 2) {
            if (!Integer(w[1]))
                return false;
            m_color = w[1].toInt();
            return true;
        }
        if (line.startsWith(QLatin1String("_LINETYPE _S ")) && line.endsWith(QLatin1Char(' '))) {
            // 13 is the length of "_LINETYPE _S ", as 10 is that of "_layer _s " below. Taking the
            // rest of the line, not one part of it, keeps a name that contains spaces whole.
            m_linetype = line.mid(13).trimmed();
            return true;
        }
        if (line.startsWith(QLatin1String("_layer _s ")) && line.endsWith(QLatin1Char(' '))) {
            m_layer = line.mid(10).trimmed();
            return true;
        }
        if (line.startsWith(QLatin1String("_layer _m ")))
            return line.endsWith(QLatin1Char(' '));
        if (w[0] == QLatin1String("_STYLE")) {
            // "_STYLE <style> <font> 0 %f %d _n _n _n"
            return w.size() == 9 && w[3] == QLatin1String("0") && Number(w[4]) && Integer(w[5])
                && line.endsWith(QLatin1String(" _n _n _n"));
        }
        // _LINE goes on asking for points until it gets an empty answer, hence the space at its
        // end and four parts; _RECTANG is finished with its second corner and has three.
        if ((w[0] == QLatin1String("_LINE") && w.size() == 4 && w[3].isEmpty()) || (w[0] == QLatin1String("_RECTANG") && w.size() == 3)) {
            ReplayEntity e{w[0] == QLatin1String("_LINE") ? ReplayEntity::kLine : ReplayEntity::kRect};
            QPointF a, b;
            if (!Point(w[1], &a) || !Point(w[2], &b))
                return false;
            e.points = {a, b};
            Add(e);
            return true;
        }
        if (w[0] == QLatin1String("_CIRCLE") && w.size() == 3) {
            ReplayEntity e{ReplayEntity::kCircle};
            QPointF c;
            if (!Point(w[1], &c) || !Number(w[2], &e.size))
                return false;
            e.points = {c};
            Add(e);
            return true;
        }
        if (line.startsWith(QLatin1String("_TEXT _J _F ")) && w.size() >= 7) {
            ReplayEntity e{ReplayEntity::kText};
            QPointF a, b;
            if (!Point(w[3], &a) || !Point(w[4], &b) || !Number(w[5], &e.size))
                return false;
            e.points = {a, b};
            // The text was split at its spaces along with the line; since empty parts were kept,
            // joining restores it exactly, double spaces too.
            e.text = w.mid(6).join(QLatin1Char(' '));
            Add(e);
            return !e.text.isEmpty();
        }
        if (w[0] == QLatin1String("_BLOCK") && w.size() == 7 && w[3] == QLatin1String("_BOX") && w[6].isEmpty()) {
            // Two forms, each fixed but for its numbers: the drawing's page
            // "_BLOCK <name> 60,0 _BOX 0,0 %f,297 " and the sheets'
            // "_BLOCK <name> 30,250 _BOX 30,%f %f,250 ".
            const QStringList near = w[4].split(QLatin1Char(',')), far = w[5].split(QLatin1Char(','));
            QPointF base, a, b;
            double v1 = 0, v2 = 0;
            if (near.size() != 2 || far.size() != 2)
                return false;
            if (w[2] == QLatin1String("60,0") && w[4] == QLatin1String("0,0") && Number(far[0], &v1)
                && far[1] == QLatin1String("297")) {
                base = QPointF(60, 0), a = QPointF(0, 0), b = QPointF(v1, 297);
            } else if (w[2] == QLatin1String("30,250") && near[0] == QLatin1String("30") && Number(near[1], &v1)
                       && Number(far[0], &v2) && far[1] == QLatin1String("250")) {
                base = QPointF(30, 250), a = QPointF(30, v1), b = QPointF(v2, 250);
            } else {
                return false;
            }
            m_blockBase = base;
            // One block is held at a time, the last one made; its name is not compared, here or at
            // its insertion.
            m_block.clear();
            // Put in order first, because the widening by 0.001 below would shrink a box whose
            // corners are given the other way round.
            const QRectF box = QRectF(a, b).normalized();
            std::vector<ReplayEntity> keep;
            for (auto& e : m_entities) {
                // An entity belongs to the block when all its points lie in the box, edges
                // included: with a box to 420,297 a line ending at x 420 goes in, one ending at
                // 421 stays. A circle is judged by its centre. What goes in leaves the drawing, as
                // _BLOCK in AutoCAD removes the objects it takes.
                bool inside = true;
                for (const QPointF& p : e.points)
                    inside = inside && box.adjusted(-0.001, -0.001, 0.001, 0.001).contains(p);
                (inside ? m_block : keep).push_back(e);
            }
            m_entities = keep;
            return true;
        }
        // Stands before the other _INSERT because a quoted path without spaces also splits into
        // six parts and would be tried, and refused, there.
        if (w[0] == QLatin1String("_INSERT") && line.startsWith(QLatin1String("_INSERT \""))) {
            // The search starts at 9, just after the opening quote, and the rest at end + 2, after
            // the closing quote and its space. The path is cut out by its quotes because it may
            // contain spaces.
            const qsizetype end = line.indexOf(QLatin1Char('"'), 9);
            if (end < 0)
                return false;
            const QStringList rest = line.mid(end + 2).split(QLatin1Char(' '));
            QPointF at;
            if (rest.size() != 4 || !Point(rest[0], &at) || rest[1] != QLatin1String("1") || rest[2] != QLatin1String("1")
                || rest[3] != QLatin1String("0"))
                return false;
            ReplayEntity e{ReplayEntity::kInsert};
            e.points = {at};
            e.text = QFileInfo(line.mid(9, end - 9).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
            Add(e);
            return true;
        }
        if (w[0] == QLatin1String("_INSERT") && w.size() == 6) {
            // The block made by the last _BLOCK, inserted again about its base:
            // "_INSERT <name> 60,0 %f 1 0" (x scale only) or
            // "_INSERT <name> 30,250 %f %f 0".
            double sx = 0, sy = 1;
            if (w[5] != QLatin1String("0") || !Number(w[3], &sx))
                return false;
            // The insertion point has to be the base of the last block, so an insertion before any
            // _BLOCK fails: the base is then still (0,0).
            if (w[2] == QLatin1String("60,0") && m_blockBase == QPointF(60, 0)) {
                if (w[4] != QLatin1String("1"))
                    return false;
            } else if (w[2] != QLatin1String("30,250") || m_blockBase != QPointF(30, 250) || !Number(w[4], &sy)) {
                return false;
            }
            const QPointF base = m_blockBase;
            for (ReplayEntity e : m_block) {
                // Distances from the base are scaled, and the base itself stays put. With base
                // 60,0 and an x scale of 0.5, x 100 becomes 60 + 40 * 0.5 = 80, and y is
                // unchanged.
                for (QPointF& p : e.points)
                    p = QPointF(base.x() + (p.x() - m_blockBase.x()) * sx, base.y() + (p.y() - m_blockBase.y()) * sy);
                // Heights and radii follow the y scale alone: a text of height 3 at 0.5 becomes
                // 1.5, while its width follows its two points.
                if (e.kind == ReplayEntity::kText || e.kind == ReplayEntity::kCircle)
                    e.size *= sy;
                // Added directly and not through Add, which would replace the layer, colour and
                // linetype the entity was drawn with by the current ones.
                m_entities.push_back(e);
            }
            m_block.clear();
            return true;
        }
        // Unknown commands end here, and so do known ones whose number of parts is wrong.
        return false;
    }

    std::vector<ReplayEntity> m_entities;
    // Entities taken by _BLOCK wait here, outside the lists, the extent and the picture, until
    // _INSERT puts them back.
    std::vector<ReplayEntity> m_block;
    QPointF m_blockBase;
    // The layer, colour and linetype of a new AutoCAD drawing, in force until the script sets
    // others.
    QString m_layer = QStringLiteral("0");
    int m_color = 7;
    QString m_linetype = QStringLiteral("CONTINUOUS");
    QString m_error;
};
