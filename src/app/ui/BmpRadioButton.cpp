#include "app/ui/BmpRadioButton.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include "framework/PictureFile.h"
#include "systems/QuorPipingView.h"
#include "views/GraphicsContext.h"

CBmpRadioButton::CBmpRadioButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
}

void CBmpRadioButton::LoadBitmaps(const QPixmap& up, const QPixmap& down, const QPixmap& focus,
                                  const QPixmap& disabled)
{
    m_up = up;
    m_down = down;
    m_focus = focus;
    m_disabled = disabled;
    updateGeometry();
    update();
}

bool CBmpRadioButton::LoadBitmaps(int upId, int downId, int focusId, int disabledId)
{
    // Read as the PNG files they are, and kept as a loaded file would be.
    auto load = [](int id) {
        QPixmap pixmap;
        if (id <= 0)
            return pixmap;
        const QString key = QStringLiteral("quor_bitmap_%1").arg(id);
        if (!QPixmapCache::find(key, &pixmap)) {
            QImage image = CPicturesReadAhead::Take(id);
            if (image.isNull())
                image = ReadPictureFile(BitmapResourcePath(id));
            pixmap = QPixmap::fromImage(image);
            if (!pixmap.isNull())
                QPixmapCache::insert(key, pixmap);
        }
        return pixmap;
    };
    LoadBitmaps(load(upId), load(downId), load(focusId), load(disabledId));
    return !m_up.isNull();
}

void CBmpRadioButton::SizeToContent()
{
    if (!m_up.isNull())
        setFixedSize(m_up.deviceIndependentSize().toSize());
}

QSize CBmpRadioButton::sizeHint() const
{
    return m_up.isNull() ? QToolButton::sizeHint() : m_up.deviceIndependentSize().toSize();
}

void CBmpRadioButton::StartDrag()
{
    if (!m_view)
        return;
    m_view->BeginExternalDrag(m_index, 0);
    // The view takes the mouse for the drag, so no release may come back
    // here: the pressed button becomes the chosen one of its group at once.
    setDown(false);
    setChecked(true);
}

void CBmpRadioButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_lastPress = event->timestamp();
        StartDrag();
    }
}

void CBmpRadioButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click presses the button again, once:
    // where the platform delivered it as a press as well, that press did.
    if (event->button() == Qt::LeftButton && event->timestamp() == m_lastPress && m_lastPress != 0) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void CBmpRadioButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Only a press shows the down picture: the chosen button of the column
    // is the one a drag came from, not one held down.
    const bool pressed = isDown();
    QPixmap pic;
    if (!isEnabled())
        pic = !m_disabled.isNull() ? m_disabled : QIcon(m_up).pixmap(m_up.deviceIndependentSize().toSize(), QIcon::Disabled);
    else if (pressed && !m_down.isNull())
        pic = m_down;
    else if (hasFocus() && !m_focus.isNull())
        pic = m_focus;
    else
        pic = m_up;

    if (pic.isNull()) {
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        style()->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);
        return;
    }
    // Without a down picture the up picture sinks by a pixel in a shaded frame.
    const bool drawnDown = pressed && m_down.isNull() && isEnabled();
    p.drawPixmap(drawnDown ? r.topLeft() + QPoint(1, 1) : r.topLeft(), pic);
    if (drawnDown) {
        p.fillRect(r, QColor(0, 0, 0, 40));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasFocus() && m_focus.isNull()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

struct CPicturesReadAhead::Shared {
    std::vector<int> ids;
    std::mutex mutex;
    std::condition_variable readOne;
    std::vector<QImage> images; // by position in ids
    std::vector<bool> taken;
    size_t read = 0;            // the pictures before this position are read
    std::thread thread;
};

std::shared_ptr<CPicturesReadAhead::Shared>& CPicturesReadAhead::Current()
{
    static std::shared_ptr<Shared> current;
    return current;
}

CPicturesReadAhead::CPicturesReadAhead(std::vector<int> bitmapIds) : m_shared(std::make_shared<Shared>())
{
    Shared& s = *m_shared;
    s.ids = std::move(bitmapIds);
    s.images.resize(s.ids.size());
    s.taken.assign(s.ids.size(), false);
    if (s.ids.empty())
        return;
    s.thread = std::thread([shared = m_shared.get()] {
        for (size_t i = 0; i < shared->ids.size(); ++i) {
            QImage image = ReadPictureFile(BitmapResourcePath(shared->ids[i]));
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->images[i] = std::move(image);
            shared->read = i + 1;
            shared->readOne.notify_all();
        }
    });
    Current() = m_shared;
}

CPicturesReadAhead::~CPicturesReadAhead()
{
    if (Current() == m_shared)
        Current().reset();
    if (m_shared->thread.joinable())
        m_shared->thread.join();
}

QImage CPicturesReadAhead::Take(int bitmapId)
{
    Shared* s = Current().get();
    if (!s)
        return {};
    const auto at = std::find(s->ids.begin(), s->ids.end(), bitmapId);
    if (at == s->ids.end())
        return {};
    const size_t i = size_t(at - s->ids.begin());
    std::unique_lock<std::mutex> lock(s->mutex);
    if (s->taken[i])
        return {};
    s->readOne.wait(lock, [s, i] { return s->read > i; });
    s->taken[i] = true;
    return std::move(s->images[i]);
}

bool CPicturesReadAhead::WasTaken(int bitmapId)
{
    Shared* s = Current().get();
    if (!s)
        return false;
    const auto at = std::find(s->ids.begin(), s->ids.end(), bitmapId);
    if (at == s->ids.end())
        return false;
    const std::lock_guard<std::mutex> lock(s->mutex);
    return s->taken[size_t(at - s->ids.begin())];
}
