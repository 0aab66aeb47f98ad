#pragma once
// A paint device that keeps every text a painter hands it, each with its
// font and its place on the device, as a document's text layer would get
// them (a clipped-out text is kept too, since a document writes it all the
// same), and the boxes drawn on it.
#include <vector>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

class CTextRecorder : public QPaintDevice {
public:
    struct Piece {
        QString text;
        QFont font;
        QPointF at;           // the baseline's left end, on the device
        QTransform transform; // from the drawing's pixels to the device
        // The text's box on the device: its advance, ascent and descent.
        QRectF Box() const
        {
            const QFontMetricsF m(font);
            const QPointF origin = transform.inverted().map(at);
            return transform.mapRect(
                QRectF(origin.x(), origin.y() - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent()));
        }
        // Its box in the drawing's own pixels.
        QRectF DrawnBox() const { return transform.inverted().mapRect(Box()); }
    };
    std::vector<Piece> pieces;
    std::vector<QRectF> boxes; // on the device

    explicit CTextRecorder(int width = 2000, int height = 2000) : m_width(width), m_height(height) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        // Every feature, so that the painter hands over what it is asked
        // to draw, with its transform, rather than outlines of it.
        explicit Engine(CTextRecorder* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner->boxes.push_back(painter()->transform().mapRect(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner->boxes.push_back(painter()->transform().mapRect(QRectF(rects[i])));
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QTransform t = painter()->transform();
            m_owner->pieces.push_back({item.text(), item.font(), t.map(p), t});
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        CTextRecorder* m_owner;
    };
    int m_width, m_height;
    mutable Engine m_engine{this};
};
