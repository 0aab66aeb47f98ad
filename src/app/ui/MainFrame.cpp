#include "app/ui/MainFrame.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <utility>
#include <QWindowStateChangeEvent>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QFile>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QSet>
#include <QPainter>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include "autocad/ui/AutoCadDialogs.h"
#include "app/ui/NewSystemMenu.h"
#include "app/MenuTables.h"
#include "app/ui/SplitterWndEx.h"
#include "app/ui/OptionCommands.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "reports/ui/ProposalCommands.h"
#include "app/ui/OptionDlg.h"
#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "app/ui/ProgramTitle.h"
#include "services/WindowPlacement.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {
enum : UINT {
    kUnplacedUnitsQuestion = 334, kUnderCapacityQuestion = 749, kNotSoldAtFrequency = 40522,
    kDesignConditionQuestion = 751, kThickerPipingQuestion = 752,
};
constexpr int kMinimumRestoredHeight = 650;
// Window-placement show commands and flags as the stored record numbers them.
enum : DWORD { kSwShowNormal = 1, kSwShowMinimized = 2, kSwShowMaximized = 3, kWpfRestoreToMaximized = 2 };

// The New System commands and the series whose availability enables them.
struct SeriesItem {
    int id;
    const char* series;
    const char* orSeries; // tried when the first is not available
    int ulCode;           // -1: any record of the series
    bool waterCooled;     // also needs refrigerant code 3
};
constexpr SeriesItem kNewSystemItems[] = {
    {20103, "K", nullptr, -1, false},     {20104, "Q3", nullptr, -1, false},   {20177, "N", nullptr, -1, false},
    {20105, "WK", nullptr, -1, false},    {20106, "WQ3", nullptr, -1, false},  {20333, "ZV", nullptr, -1, false},
    {20335, "ZVQ3", nullptr, -1, false},  {20356, "HVN", nullptr, -1, false},  {20336, "VMQ", "VMK", -1, false},
    {20338, "VMQ", "VMK", -1, false},     {20264, "LH", nullptr, -1, false},   {20331, "LF", nullptr, -1, false},
    {20208, "GUHU", nullptr, -1, false},  {20209, "GUHU", nullptr, -1, false}, {20215, "TU", nullptr, -1, false},
    {20216, "TU", nullptr, -1, false},    {20217, "DLV", nullptr, -1, false},  {20218, "DLV", nullptr, -1, false},
    {20219, "K", nullptr, 1, false},      {20191, "K", nullptr, 0, false},     {20192, "Q3", nullptr, 1, false},
    {20193, "Q3", nullptr, 0, false},     {20198, "N", nullptr, 1, false},     {20199, "N", nullptr, 0, false},
    {20342, "ZV", nullptr, 1, false},     {20343, "ZV", nullptr, 0, false},    {20347, "ZVQ3", nullptr, 1, false},
    {20348, "ZVQ3", nullptr, 0, false},   {20194, "WK", nullptr, 1, true},     {20195, "WK", nullptr, 0, true},
    {20196, "WQ3", nullptr, 1, true},     {20197, "WQ3", nullptr, 0, true},
};

// The names the style asks the theme for (a folder, a document, a text file,
// go back, apply) start with these, and so do the shorter generic names the
// look-up tries after them.
bool ToolBarIconName(QByteArrayView name)
{
    for (const char* prefix : {"document", "folder", "text", "go", "dialog"})
        if (name.startsWith(prefix))
            return true;
    return false;
}

// A theme folder's icon cache, when the look-up would take it for the whole
// list of the folder's icons: not older than the folder nor than any folder it
// names. Null otherwise.
QByteArray ValidIconCache(const QString& folder)
{
    const QFileInfo info(folder + QStringLiteral("/icon-theme.cache"));
    if (!info.isFile())
        return {};
    const QDateTime cached = info.lastModified();
    if (cached < QFileInfo(folder).lastModified())
        return {};
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    auto read16 = [&data](qsizetype at) { return (uchar(data[at]) << 8) | uchar(data[at + 1]); };
    auto read32 = [&data](qsizetype at) {
        return (quint32(uchar(data[at])) << 24) | (quint32(uchar(data[at + 1])) << 16) |
               (quint32(uchar(data[at + 2])) << 8) | quint32(uchar(data[at + 3]));
    };
    if (data.size() < 12 || read16(0) != 1 || read16(2) != 0)
        return {};
    const quint32 list = read32(8);
    if (list > quint32(data.size() - 4))
        return {};
    const quint32 count = read32(list);
    if (count > (quint32(data.size()) - list - 4) / 4)
        return {};
    for (quint32 i = 0; i < count; ++i) {
        const quint32 at = read32(list + 4 + 4 * i);
        const qsizetype end = at < quint32(data.size()) ? data.indexOf('\0', at) : -1;
        if (end < 0)
            return {};
        const QString dir = QString::fromUtf8(data.constData() + at, end - at);
        if (cached < QFileInfo(folder + QLatin1Char('/') + dir).lastModified())
            return {};
    }
    return data;
}

// Whether the icon theme may hold the tool bar's standard icons. The style
// asks the theme first, and Qt's look-up reads the theme's whole index before
// it finds nothing: a few milliseconds at every start where no desktop theme is
// set. Without one, the fallback theme's icon caches (or, without a valid
// cache, its folders) and the fallback paths are searched here for any icon
// named like those, which takes far less; a theme of the desktop is always
// asked.
bool IconThemeMayHoldToolBarIcons()
{
    const QString theme = QIcon::themeName();
    if (theme.isEmpty())
        return false;
    if (theme != QIcon::fallbackThemeName() && theme != QLatin1String("hicolor"))
        return true;
    auto named = [](const QString& file) { return ToolBarIconName(file.toUtf8()); };
    // Folders on disk are read without a look at each file's status; the
    // resource folder is in memory.
    auto holds = [&named](const QString& folder, bool recursive) {
        if (folder.startsWith(QLatin1Char(':'))) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden,
                            recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
            while (it.hasNext())
                if (named(QFileInfo(it.next()).fileName()))
                    return true;
            return false;
        }
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path root(folder.toStdString());
        if (!fs::is_directory(root, ec))
            return false;
        if (recursive) {
            // The names in a valid cache are all the look-up would find.
            const QByteArray cache = ValidIconCache(folder);
            if (!cache.isNull()) {
                for (qsizetype at = 0; at < cache.size(); ++at)
                    if (ToolBarIconName(QByteArrayView(cache).sliced(at)))
                        return true;
                return false;
            }
        }
        // A folder that cannot be read to its end may hold them.
        auto anyNamed = [&named, &ec](auto it) {
            for (; !ec && it != decltype(it)(); it.increment(ec))
                if (!it->is_directory(ec) && named(QString::fromStdString(it->path().filename().string())))
                    return true;
            return false;
        };
        const auto options = fs::directory_options::follow_directory_symlink;
        const bool found = recursive ? anyNamed(fs::recursive_directory_iterator(root, options, ec))
                                     : anyNamed(fs::directory_iterator(root, options, ec));
        return found || bool(ec);
    };
    for (const QString& path : QIcon::themeSearchPaths())
        if (holds(path + QLatin1Char('/') + theme, true))
            return true;
    for (const QString& path : QIcon::fallbackSearchPaths())
        if (holds(path, false))
            return true;
    return false;
}

// Pictures made before the frame, each taken by the first tool bar that
// shows it; the key is the picture and whether the theme was asked.
QHash<int, QIcon>& PreparedToolBarIcons()
{
    static QHash<int, QIcon>* icons = [] {
        // Pictures go with the application object.
        qAddPostRoutine([] { PreparedToolBarIcons().clear(); });
        return new QHash<int, QIcon>;
    }();
    return *icons;
}

// The standard picture of a tool-bar command; false for a command without one.
bool ToolBarPicture(int id, QStyle::StandardPixmap* pixmap)
{
    switch (id) {
    case 57600: *pixmap = QStyle::SP_FileIcon; return true;
    case 57601: *pixmap = QStyle::SP_DialogOpenButton; return true;
    case 57603: *pixmap = QStyle::SP_DialogSaveButton; return true;
    case 20125: *pixmap = QStyle::SP_ArrowBack; return true;
    case 20095:
    case 20169:
    case 20268:
    case 20280: *pixmap = QStyle::SP_DialogApplyButton; return true;
    default: return false;
    }
}

// The files the prepared pictures will draw the tool bar from, read once
// the frame is built.
QStringList& PreparedToolBarFiles()
{
    static QStringList files;
    return files;
}

int PreparedKey(QStyle::StandardPixmap pixmap, bool askTheme)
{
    return int(pixmap) * 2 + int(askTheme);
}

// The side of the tool bar's pictures.
constexpr int kToolBarIconSide = 20;

// A picture file's size as its name gives it ("...-32.png").
QSize SizeFromName(const QString& path)
{
    const int side = path.section(QLatin1Char('-'), -1).section(QLatin1Char('.'), 0, 0).toInt();
    return QSize(side, side);
}

// Qt's choice among sizes: the smallest that covers the area asked, else the largest.
qsizetype BestSize(const QList<QSize>& sizes, const QSize& size)
{
    auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
    const qint64 asked = area(size);
    qsizetype best = -1;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (!sizes[i].isValid())
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const qint64 a = area(sizes[best]), b = area(sizes[i]);
        const bool aCovers = a >= asked, bCovers = b >= asked;
        if (aCovers && bCovers ? b < a : (bCovers || (!aCovers && b > a)))
            best = i;
    }
    return best;
}

// An icon of picture files that reads a file only when a picture of its size
// is asked for. The style's icon reads every size of each picture at once,
// the largest by far the dearest, where a tool bar draws one. What it gives is
// what the icon of all its files gives: the files read always hold the one
// Qt's look-up takes for the size asked, and Qt draws from that one alone.
// The sizes come from the files' names until they are read.
class CFilesOnDemandIconEngine : public QIconEngine {
public:
    explicit CFilesOnDemandIconEngine(QStringList paths) : m_paths(std::move(paths)), m_pixmaps(m_paths.size()) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        ReadFor(size);
        return m_icon.pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        ReadFor(size);
        // The icon asks its engine for the size times the scale again.
        return m_icon.pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
    }
    // The size of the file taken, shrunk to fit the size asked.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const qsizetype best = Best(size);
        if (best < 0)
            return {};
        QSize actual = m_sizes[best];
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        ReadAll();
        return m_icon.availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        ReadAll();
        m_icon.addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        ReadAll();
        m_icon.addFile(fileName, size, mode, state);
    }
    bool isNull() override { return m_paths.isEmpty() && m_icon.isNull(); }
    QIconEngine* clone() const override { return new CFilesOnDemandIconEngine(*this); }

private:
    // A file's size is the one its name gives until it is read, its own
    // after, as in the full icon.
    void ReadSizes()
    {
        if (m_sizes.size() == m_paths.size())
            return;
        for (const QString& path : m_paths)
            m_sizes.append(SizeFromName(path));
    }
    qsizetype Best(const QSize& size)
    {
        ReadSizes();
        return BestSize(m_sizes, size);
    }
    void Read(qsizetype i)
    {
        if (i < 0 || m_read.contains(i))
            return;
        m_read.insert(i);
        ReadSizes();
        // Resource files: the read the start may have begun on a worker.
        m_pixmaps[i] = QPixmap::fromImage(CGraphicsContext::ResourcePicture(m_paths[i]));
        if (!m_pixmaps[i].isNull())
            m_sizes[i] = m_pixmaps[i].size();
        // The entries stand in the files' order, as the full icon's do.
        QIcon icon;
        for (const QPixmap& p : m_pixmaps)
            if (!p.isNull())
                icon.addPixmap(p);
        m_icon = icon;
    }
    // A request is matched in device pixels.
    void ReadFor(const QSize& size) { Read(Best(size)); }
    void ReadAll()
    {
        for (qsizetype i = 0; i < m_paths.size(); ++i)
            Read(i);
    }

    QStringList m_paths;
    QList<QSize> m_sizes;
    QList<QPixmap> m_pixmaps;
    QSet<qsizetype> m_read;
    QIcon m_icon;
};

// The style's built-in pictures of the tool bar, as files; empty where the
// style draws its own or a file is missing.
QStringList StyleToolBarFiles(QStyle::StandardPixmap pixmap)
{
    // Only the plain style, drawn left to right, is known to take these files.
    if (qstrcmp(QApplication::style()->metaObject()->className(), "QFusionStyle") != 0 ||
        QGuiApplication::layoutDirection() != Qt::LeftToRight)
        return {};
    const char* name = nullptr;
    switch (pixmap) {
    case QStyle::SP_FileIcon: name = "file"; break;
    case QStyle::SP_DialogOpenButton: name = "standardbutton-open"; break;
    case QStyle::SP_DialogSaveButton: name = "standardbutton-save"; break;
    case QStyle::SP_ArrowBack: name = "left"; break;
    case QStyle::SP_DialogApplyButton: name = "standardbutton-apply"; break;
    default: return {};
    }
    QStringList files;
    for (int side : {16, 32, 128}) {
        const QString path =
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(name)).arg(side);
        if (!QFile::exists(path))
            return {};
        files.append(path);
    }
    return files;
}

// The style's own pictures are those the theme look-up falls back to.
// files: set to the picture files the icon reads, if it reads any.
QIcon StyleToolBarIcon(QStyle::StandardPixmap pixmap, bool askTheme, QStringList* files = nullptr)
{
    if (askTheme)
        return QApplication::style()->standardIcon(pixmap);
    if (QStringList sized = StyleToolBarFiles(pixmap); !sized.isEmpty()) {
        if (files)
            *files = sized;
        return QIcon(new CFilesOnDemandIconEngine(std::move(sized)));
    }
    const bool aware = QGuiApplication::desktopSettingsAware();
    QGuiApplication::setDesktopSettingsAware(false);
    QIcon icon = QApplication::style()->standardIcon(pixmap);
    QGuiApplication::setDesktopSettingsAware(aware);
    return icon;
}

QIcon ToolBarIcon(int id, bool askTheme)
{
    QStyle::StandardPixmap pixmap;
    if (!ToolBarPicture(id, &pixmap))
        return {};
    if (QIcon prepared = PreparedToolBarIcons().take(PreparedKey(pixmap, askTheme)); !prepared.isNull())
        return prepared;
    return StyleToolBarIcon(pixmap, askTheme);
}
} // namespace

void CMainFrame::PrepareWithoutDocument()
{
    const bool askTheme = IconThemeMayHoldToolBarIcons();
    const QSize drawn = QSize(kToolBarIconSide, kToolBarIconSide) * qGuiApp->devicePixelRatio();
    QStringList& files = PreparedToolBarFiles();
    for (const SToolBarRow& row : ToolBarRows(kToolBarMain)) {
        QStyle::StandardPixmap pixmap;
        if (!ToolBarPicture(row.id, &pixmap))
            continue;
        QStringList sized;
        PreparedToolBarIcons().insert(PreparedKey(pixmap, askTheme), StyleToolBarIcon(pixmap, askTheme, &sized));
        QList<QSize> sizes;
        for (const QString& path : sized)
            sizes.append(SizeFromName(path));
        if (const qsizetype best = BestSize(sizes, drawn); best >= 0)
            files.append(sized[best]);
    }
    files.removeDuplicates();
    // The process's first text measure loads the application font and its shaping.
    QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("Ag"));
}

CMainFrame::CMainFrame(CQuorProjectDoc* doc, QWidget* parent) : QMainWindow(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("mainFrame"));
    setAcceptDrops(true);
    resize(1024, 720); // until a stored placement says otherwise
    m_router.SetPostReceiver(this);
    m_router.AddTarget([this] { return ActiveView(); });
    m_router.AddTarget([this] { return m_docTarget; });
    m_router.AddTarget(this);
    m_router.AddTarget([this] { return m_appTarget; });

    m_toolBar = addToolBar(QStringLiteral("toolBar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(kToolBarIconSide, kToolBarIconSide));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    BuildLayout();
    RegisterCommands();
    CreateCommandKeys();
    LoadMainMenuForArea();
    LoadToolBar(kToolBarMain, 244);
    // The files of the tool bar's pictures are read on a worker while the
    // window comes up; its first paint takes them read. Started here, not
    // when they were chosen: the start's other workers are done by now.
    CGraphicsContext::PrepareResourcePictures(std::exchange(PreparedToolBarFiles(), {}));
    UpdateTitle();
    qApp->installEventFilter(this);
    // Tool-bar states follow the program's state, as menus do when they open.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, [this] {
        if (isVisible())
            UpdateToolBar();
    });
    idle->start();
    if (m_doc)
        m_doc->SetMainViewShown(1);
    if (m_doc)
        m_doc->SetModifiedHandler([this] { RequestTitleUpdate(); });
}

CMainFrame::~CMainFrame()
{
    if (m_doc)
        m_doc->SetModifiedHandler({});
    qApp->removeEventFilter(this);
}

void CMainFrame::BuildLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outer = new CSplitterWndEx(central);
    m_outer->setOrientation(Qt::Vertical);
    m_outer->setObjectName(QStringLiteral("outerSplitter"));
    m_outer->setChildrenCollapsible(false);
    m_ecList = new CEcListView(m_doc, m_outer);
    m_inner = new CSplitterWndEx(m_outer);
    m_inner->setObjectName(QStringLiteral("innerSplitter"));
    m_inner->setChildrenCollapsible(false);
    m_projectView = new CQuorProjectView(m_doc, m_inner);
    m_pipingView = new CPipingViewWidget(m_doc, m_inner);
    m_outer->addWidget(m_ecList);
    m_outer->addWidget(m_inner);
    m_inner->addWidget(m_projectView);
    m_inner->addWidget(m_pipingView);
    m_ecList->setMinimumHeight(40);
    m_projectView->setMinimumWidth(100);
    // The diagram takes what the window gains.
    m_outer->setStretchFactor(0, 0);
    m_outer->setStretchFactor(1, 1);
    m_inner->setStretchFactor(0, 0);
    m_inner->setStretchFactor(1, 1);
    m_outer->setSizes({60, 600});
    m_inner->setSizes({155, 800});
    layout->addWidget(m_outer);
    setCentralWidget(central);

    m_projectView->SetPipingView(m_pipingView);
    m_projectView->SetEcListView(m_ecList);
    m_pipingView->SetProjectView(m_projectView);
    m_ecList->SetControlViewShown([this] { return m_controlViewShown != 0; });
    m_pipingView->GetHooks().controlViewShown = [this] { return m_controlViewShown != 0; };
    m_pipingView->GetHooks().requestClose = [this] { QuorPostCall(this, [this] { close(); }); };
    m_projectView->SetCloseRequest([this] { QuorPostCall(this, [this] { close(); }); });
    m_activeView = m_projectView;
}

CCmdTarget* CMainFrame::ActiveView() const
{
    QWidget* w = m_activeView.data();
    if (!w || !w->isVisible())
        w = m_mode == IFrameModes::kMainView ? static_cast<QWidget*>(m_projectView) : m_modeView.data();
    if (w == m_ecList)
        return m_ecList;
    if (w == m_projectView)
        return m_projectView;
    if (w == m_pipingView)
        return m_pipingView;
    return dynamic_cast<CCmdTarget*>(w);
}

void CMainFrame::SetActiveView(QWidget* view)
{
    m_activeView = view;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        bool ours = false;
        for (const QWidget* p = window->parentWidget(); p && !ours; p = p->parentWidget())
            ours = p == this;
        if (window != this && window->windowType() == Qt::Tool && ours) {
            m_toolsForward.removeAll(window);
            m_toolsForward.removeAll(nullptr);
            m_toolsForward.append(window);
        }
    }
    if (event->type() == QEvent::FocusIn) {
        for (QWidget* v : {static_cast<QWidget*>(m_ecList), static_cast<QWidget*>(m_projectView),
                           static_cast<QWidget*>(m_pipingView), m_modeView.data()}) {
            if (v && (watched == v || (watched->isWidgetType() && v->isAncestorOf(static_cast<QWidget*>(watched))))) {
                const bool activated = m_activeView.data() != v;
                m_activeView = v;
                UpdateToolBar();
                if (activated && v == m_modeView.data() && m_modes)
                    m_modes->ActivateModeView(m_mode, v);
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- title and updates ---

void CMainFrame::RequestTitleUpdate()
{
    // The mark may cost a comparison of the whole project: one per turn of
    // the event loop, however many updates an edit makes.
    if (std::exchange(m_titlePending, true))
        return;
    QMetaObject::invokeMethod(this, [this] { UpdateTitle(); }, Qt::QueuedConnection);
}

void CMainFrame::UpdateTitle()
{
    m_titlePending = false;
    QString title = m_doc ? m_doc->DisplayName() : QStringLiteral("Untitled");
    // Unsaved changes show as the desktop shows them: a mark after the name
    // (a name's own "[*]" doubled, so it stays text).
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(title + QStringLiteral("[*] - ") + ProgramTitle());
    setWindowModified(m_doc && m_doc->ModifiedMark());
}

void CMainFrame::OnDocumentUpdate(CObject* hint)
{
    // The views in document order: the control systems, the systems, the diagram.
    m_ecList->OnUpdate(hint);
    m_projectView->OnUpdate(hint);
    m_pipingView->OnUpdate(hint);
    if (m_modes && m_modeView)
        m_modes->UpdateModeView(m_mode, m_modeView.data(), hint);
    RequestTitleUpdate();
    UpdateToolBar();
}

// --- menus and tool bars ---

QString CMainFrame::Area() const
{
    return ReadSalesRegion();
}

bool CMainFrame::HasLanConnection() const
{
    CProjectProperty* property = m_doc ? m_doc->GetProjectProperty() : nullptr;
    return property && property->m_lanConnection != 0;
}

namespace {
// A command's key: the platform's standard key for its kind where there is
// one, so each desktop gets its own binding; else a fixed combination.
struct SCommandKey {
    int id;
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination combination = {};
    QKeySequence Key() const
    {
        return standard != QKeySequence::UnknownKey ? QKeySequence(standard) : QKeySequence(combination);
    }
};
// New Project, Open Project, Save Project, Undo, Remove Component, Help.
const SCommandKey kCommandKeys[] = {
    {57600, QKeySequence::New}, {57601, QKeySequence::Open}, {57603, QKeySequence::Save},
    {20125, QKeySequence::Undo}, {20081, QKeySequence::Delete}, {20240, QKeySequence::HelpContents},
};

// The key is shown beside the item but belongs to the frame's own shortcut
// (CreateCommandKeys): an action's shortcut works only while the action is
// enabled, and menu items are brought up to date only when their menu opens.
void ShowCommandKeys(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            ShowCommandKeys(a->menu());
            continue;
        }
        bool ok = false;
        const QKeySequence key = CMainFrame::CommandKey(a->data().toInt(&ok));
        if (ok && !key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetShortcut);
        }
    }
}
} // namespace

QKeySequence CMainFrame::CommandKey(int id)
{
    for (const SCommandKey& k : kCommandKeys)
        if (k.id == id)
            return k.Key();
    return {};
}

void CMainFrame::CreateCommandKeys()
{
    // Asked at the press, so the key does what the menu item would do now.
    for (const SCommandKey& k : kCommandKeys) {
        auto* shortcut = new QShortcut(k.Key(), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, id = k.id] {
            if (m_router.IsEnabled(id))
                m_router.Execute(id);
        });
    }
}

void CMainFrame::ApplyMenu(CMenuNode menu, int menuId)
{
    m_menu = std::move(menu);
    m_menuId = menuId;
    menuBar()->clear();
    m_menu.FillMenuBar(menuBar(), &m_router);
    for (QAction* a : menuBar()->actions())
        if (a->menu())
            ShowCommandKeys(a->menu());
}

void CMainFrame::LoadMainMenuForArea()
{
    CMenuNode menu = CMenuNode::Load(kMenuMain);
    const QString area = Area();
    if (!HasLanConnection()) {
        if (CMenuNode* sw = menu.At(7)) {
            sw->RemoveAt(1);
            sw->RemoveAt(1);
        }
    }
    CMenuNode* system = menu.At(2);
    PruneNewSystemPopup(system ? system->At(0) : nullptr, area);
    ApplyMenu(std::move(menu), kMenuMain);
}

void CMainFrame::LoadControlMenu(bool pruneSwitch)
{
    CMenuNode menu = CMenuNode::Load(kMenuControl);
    if (pruneSwitch && !HasLanConnection()) {
        if (CMenuNode* sw = menu.At(5)) {
            sw->RemoveAt(1);
            sw->RemoveAt(1);
        }
    }
    if (!RegionIs(Area(), kAreaOceania)) {
        if (CMenuNode* proposal = menu.At(7))
            proposal->RemoveAt(2);
    }
    ApplyMenu(std::move(menu), kMenuControl);
}

void CMainFrame::LoadToolBar(int toolBarId, int width)
{
    m_toolBar->clear();
    m_toolBarId = toolBarId;
    m_toolBarWidth = width;
    const bool askTheme = IconThemeMayHoldToolBarIcons();
    for (const SToolBarRow& row : ToolBarRows(toolBarId)) {
        if (row.id < 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* a = m_toolBar->addAction(ToolBarIcon(row.id, askTheme), LoadQuorString(row.textId));
        a->setData(row.id);
        a->setToolTip(LoadQuorString(row.textId));
        connect(a, &QAction::triggered, this, [this, id = row.id] { m_router.Execute(id); });
    }
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    UpdateToolBar();
}

void CMainFrame::UpdateToolBar()
{
    for (QAction* a : m_toolBar->actions()) {
        bool ok = false;
        const int id = a->data().toInt(&ok);
        if (ok && id > 0)
            a->setEnabled(m_router.IsEnabled(id));
    }
}

// --- commands ---

void CMainFrame::RegisterCommands()
{
    // New System: the list of refrigerant systems creates the system, after this handler returns.
    for (const SeriesItem& item : kNewSystemItems) {
        OnCommand(item.id, [this](int id) {
            if (QPointer<CQuorProjectView> view = m_projectView)
                QuorPostCall(this, [view, id] {
                    if (view)
                        view->OnCmdMsg(id);
                });
        });
        const SeriesItem copy = item;
        OnUpdateUI(item.id, [this, copy](CCmdUI& ui) {
            CQuorPipingApp* app = QuorApp();
            CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
            // A control system started with ventilation units and no network takes no system.
            bool on = app && project && project->m_aerwynWithoutQBus == 0;
            if (on) {
                const QString series = QString::fromLatin1(copy.series);
                if (copy.ulCode < 0) {
                    on = app->IsSeriesAvailable(series) ||
                         (copy.orSeries && app->IsSeriesAvailable(QString::fromLatin1(copy.orSeries)));
                } else {
                    on = app->IsSeriesVariantAvailable(series, copy.ulCode);
                }
            }
            if (on && copy.waterCooled) {
                CProjectProperty* property = m_doc->GetProjectProperty();
                on = property && property->m_refrigerant == 3;
            }
            ui.Enable(on);
            // Grey for the project's mains frequency: the entry says which
            // one the region is sold the series at and where it is chosen.
            if (!on && app && project) {
                const QString series = QString::fromLatin1(copy.series);
                const int other = app->OtherFrequencyOfSeries(series, copy.ulCode);
                if (other != 0)
                    ui.SetStatusTip(FormatQuorString(kNotSoldAtFrequency, {series, ReadSalesRegion(),
                                                                           other == 60 ? 50 : 60, other, other})
                                        .replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
        });
    }
    // The commands on the system the list shows selected (copy, remove,
    // rename, check, exports, charge, Change System) act on it wherever the
    // focus is in the main view: the list's own handlers and states, reached
    // when a view without them is active (the control-system list, the
    // diagram). The diagram, when active, answers the ones it has itself.
    for (int id : {20093, 20094, 20353, 20095, 20098, 20124, 20096, 20183, 20097, 20144, 20256, 20258, 20259, 20260,
                   20261, 20350, 20351}) {
        OnCommand(id, [this](int id) {
            if (m_mode == IFrameModes::kMainView && m_projectView)
                m_projectView->OnCmdMsg(id);
        });
        OnUpdateUI(id, [this](CCmdUI& ui) {
            if (m_mode != IFrameModes::kMainView || !m_projectView || !m_projectView->OnUpdateCmdUI(ui))
                ui.Enable(false);
        });
    }
    // The same rule for the list of control systems: Copy, Remove and Change
    // Name act on the control system it shows selected, wherever the focus
    // is while the list shows.
    for (int id : {20297, 20298, 20299}) {
        OnCommand(id, [this](int id) {
            if (m_ecList && m_ecList->isVisibleTo(this))
                m_ecList->OnCmdMsg(id);
        });
        OnUpdateUI(id, [this](CCmdUI& ui) {
            if (!m_ecList || !m_ecList->isVisibleTo(this) || !m_ecList->OnUpdateCmdUI(ui))
                ui.Enable(false);
        });
    }
    OnCommand(20296, [this](int) {
        if (QPointer<CEcListView> list = m_ecList)
            QuorPostCall(this, [list] {
                if (list)
                    list->OnCmdMsg(20296);
            });
    });
    OnCommand(20178, [this](int) {
        CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
        if (CSystem* s = project ? project->GetCurrentSystem() : nullptr) {
            s->SetAutoSelectRequest(1);
            s->AutoSelectOutdoorUnit();
        }
    });
    OnUpdateUI(20178, [this](CCmdUI& ui) {
        CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
        CSystem* s = project ? project->GetCurrentSystem() : nullptr;
        bool on = project && project->GetSystemCount() > 0 && s && !s->GetOpenBranchFlag() &&
                  s->HasOutdoorModelInArea();
        if (on && IsOneOfNoCase(s->GetTypeName(), {"DLV", "LH", "LF"}))
            on = false;
        ui.Enable(on);
    });
    // The exports of a centralized-control system come with the reports; the
    // list enables them while it is active.
    OnUpdateUI({20304, 20305}, [this](CCmdUI& ui) {
        ui.Enable(m_doc && m_doc->GetCurrentProjectIndex() != -1 && m_router.IsHandled(ui.GetId()));
    });

    // The option dialogs. Those of the diagram lay the current system out
    // again with the new values.
    auto relayout = [this] {
        CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
        if (!project || project->GetSystemCount() == 0 || !project->GetCurrentSystem())
            return;
        CSystem* s = project->GetCurrentSystem();
        s->Relayout();
        m_pipingView->RefreshAfterEdit(1);
        s->Recalculate(nullptr, 1);
    };
    OnCommand(20139, [this, relayout](int) {
        if (RunUnitOfMeasurement(m_doc ? m_doc->GetCurrentProject() : nullptr, this))
            relayout();
    });
    OnCommand(20161, [this, relayout](int) {
        if (RunCapacitySetting(this))
            relayout();
    });
    OnCommand(20200, [this, relayout](int) {
        if (RunPipeSizeSelection(this))
            relayout();
    });
    OnCommand({20202, 20204}, [this](int) { RunPdfOutputOption(this); });
    OnCommand(20352, [this](int) { RunUserSetting(this); });
    OnCommand(20303, [this](int) { RunProposalOption(this); });
    RegisterAutoCadCommands(*this, m_doc, &m_modes);
    // The proposal files; the arrangement sheet shows the addresses they set.
    OnCommand(20236, [this](int) {
        if (RunExportProposalFile(this, m_doc) && m_modes)
            m_modes->RefreshModeView();
    });
    OnCommand(20310, [this](int) {
        if (RunExportLoadAndModelInfo(m_doc) && m_modes)
            m_modes->RefreshModeView();
    });
    OnCommand(20354, [this](int) { RunExportCoolingHeatingSchedule(m_doc); });

    // The switches between the modes; grey until the mode views exist.
    auto modes = [this](CCmdUI& ui) { ui.Enable(ModeSwitchAvailable()); };
    OnCommand(20146, [this](int) { SwitchToControlView(); });
    OnCommand(20152, [this](int) { SwitchToMainView(); });
    OnCommand({20275, 20289}, [this](int) { SwitchBackToMainView(); });
    OnCommand(20292, [this](int) {
        if (!SwitchMode(IFrameModes::kEcAssignmentView, true, [this] {
                return m_modes->CheckAllControlSystems() && m_modes->PrepareControlModel() &&
                       m_modes->ValidateAllControlSystems(0);
            }))
            return;
        ApplyMenu(CMenuNode::Load(kMenuEcAssignment), kMenuEcAssignment);
        LoadToolBar(kToolBarEcAssignment, 129);
        m_mainViewShown = 0;
        m_doc->SetMainViewShown(0);
    });
    OnCommand(20293, [this](int) {
        if (!SwitchMode(IFrameModes::kLanConnectionView, true, [this] {
                return m_modes->CheckAllControlSystems() && m_modes->PrepareControlModel() &&
                       m_modes->ValidateAllControlSystems(0) && m_modes->ValidateExpansionControllers();
            }))
            return;
        ApplyMenu(CMenuNode::Load(kMenuLanConnection), kMenuLanConnection);
        LoadToolBar(kToolBarLanConnection, 150);
        if (RegionIsUsa(Area())) {
            if (QAction* ec = m_toolBar->actions().value(4))
                m_toolBar->removeAction(ec);
        }
        m_mainViewShown = 0;
        m_doc->SetMainViewShown(0);
    });
    OnCommand(20294, [this](int) {
        if (!SwitchMode(IFrameModes::kEcAssignmentView, true, [this] { return m_modes->ValidateAllControlSystems(0); }))
            return;
        ApplyMenu(CMenuNode::Load(kMenuEcAssignment), kMenuEcAssignment);
        LoadToolBar(kToolBarEcAssignment, 126);
        m_mainViewShown = 0;
        m_controlViewShown = 0;
        m_doc->SetMainViewShown(0);
    });
    OnCommand(20295, [this](int) {
        if (!SwitchMode(IFrameModes::kLanConnectionView, true, [this] {
                return m_modes->CheckAllControlSystems() && m_modes->ValidateAllControlSystems(0) &&
                       m_modes->ValidateExpansionControllers();
            }))
            return;
        ApplyMenu(CMenuNode::Load(kMenuLanConnection), kMenuLanConnection);
        LoadToolBar(kToolBarLanConnection, 150);
        m_controlViewShown = 0;
    });
    OnCommand(20277, [this](int) {
        if (!SwitchMode(IFrameModes::kLanConnectionView, true, [this] { return m_modes->ValidateExpansionControllers(); }))
            return;
        ApplyMenu(CMenuNode::Load(kMenuLanConnection), kMenuLanConnection);
        LoadToolBar(kToolBarLanConnection, 150);
    });
    OnCommand(20291, [this](int) {
        if (!SwitchMode(IFrameModes::kEcAssignmentView, true, {}))
            return;
        ApplyMenu(CMenuNode::Load(kMenuEcAssignment), kMenuEcAssignment);
        LoadToolBar(kToolBarEcAssignment, 126);
    });
    OnCommand({20276, 20301}, [this](int id) {
        if (!SwitchMode(IFrameModes::kControlView, false, {}))
            return;
        LoadControlMenu(id == 20301);
        LoadToolBar(kToolBarControl, 129);
        m_controlViewShown = 1;
        m_doc->SetChangeFlags(kHintControlSystemList | kHintDeferredControlSystem);
        m_doc->UpdateAllViews();
    });
    OnUpdateUI({20152, 20275, 20289}, modes);
    auto modeBuilt = [this](IFrameModes::Mode mode) {
        return [this, mode](CCmdUI& ui) { ui.Enable(ModeSwitchAvailable() && m_modes->HasModeView(mode)); };
    };
    OnUpdateUI({20146, 20276, 20301}, modeBuilt(IFrameModes::kControlView));
    OnUpdateUI({20291, 20292, 20294}, modeBuilt(IFrameModes::kEcAssignmentView));
    OnUpdateUI({20277, 20293, 20295}, modeBuilt(IFrameModes::kLanConnectionView));
}

// --- modes ---

void CMainFrame::AddMainViewBox(QWidget* box, std::function<void(bool)> show, std::function<bool()> wanted,
                                bool roomBox, std::function<void()> close)
{
    m_mainViewBoxes.push_back({box, std::move(show), std::move(wanted), roomBox, std::move(close)});
}

void CMainFrame::HideBoxes()
{
    if (m_modes)
        m_modes->ShowMainViewBoxes(false, false);
    for (const MainViewBox& b : m_mainViewBoxes)
        if (b.box && b.show)
            b.show(false);
}

void CMainFrame::ShowBoxes(bool withRoomBox)
{
    if (m_modes)
        m_modes->ShowMainViewBoxes(true, withRoomBox);
    for (const MainViewBox& b : m_mainViewBoxes) {
        if (!b.box || !b.wanted || !b.wanted())
            continue;
        if (b.roomBox && !withRoomBox) {
            // It stays hidden: its View toggle goes off with it.
            if (b.close)
                b.close();
        } else if (b.show) {
            b.show(true);
        }
    }
}

bool CMainFrame::EnterModeView(IFrameModes::Mode mode, bool hideOuter)
{
    const IFrameModes::Mode previous = m_mode;
    QWidget* view = m_modes ? m_modes->CreateModeView(mode, this) : nullptr;
    if (!view) {
        // The frame stays in the mode it was in.
        QuorMessageBox(QStringLiteral("The view cannot be created."), kMbOk | kMbIconError);
        m_mode = previous;
        return false;
    }
    // The view of the mode being left goes only once the new one exists.
    if (m_modeView)
        CloseModeView();
    setAcceptDrops(false);
    HideBoxes();
    if (m_pipingView)
        m_pipingView->ShowToolWindows(false);
    if (hideOuter) {
        centralWidget()->layout()->addWidget(view);
        m_outer->hide();
    } else {
        // The mode view takes the list's pane; the list waits hidden, the diagram's column is hidden.
        m_inner->replaceWidget(0, view);
        m_projectView->hide();
        m_projectView->setParent(centralWidget());
        m_inner->HideColumn();
        m_outer->show();
    }
    view->show();
    m_modeView = view;
    m_activeView = view;
    m_mode = mode;
    // Only a switch that happens drops the piping undo: the control model
    // it prepared and checked is what the views now work on.
    if (CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr)
        project->DiscardUndo();
    return true;
}

void CMainFrame::CloseModeView()
{
    if (QWidget* view = m_modeView.data()) {
        if (m_modes)
            m_modes->CloseModeView(m_mode, view);
        m_modeView = nullptr;
        if (m_inner->indexOf(view) == 0)
            m_inner->replaceWidget(0, m_projectView);
        view->hide();
        view->deleteLater();
    }
    m_projectView->show();
    m_inner->ShowColumn();
    if (m_pipingView)
        m_pipingView->ShowToolWindows(true);
}

bool CMainFrame::SwitchMode(IFrameModes::Mode mode, bool hideOuter, const std::function<bool()>& steps)
{
    if (!m_modes)
        return false;
    CQuorProjectDoc::CTentativeChange change(m_doc);
    if ((!steps || steps()) && EnterModeView(mode, hideOuter)) {
        change.Keep();
        // The steps kept (the addresses, the validation's words) were no
        // edit and no view's refresh: the mark still learns of them.
        m_doc->NoteAnyChange();
        return true;
    }
    // Read back, the project's objects are new: a mode view shown still
    // points at the old ones and is made anew.
    if (change.PutBack() && m_modeView && !EnterModeView(m_mode, m_mode != IFrameModes::kControlView))
        SwitchToMainView();
    return false;
}

int CMainFrame::SwitchToControlView()
{
    if (!m_modes || !m_doc)
        return 0;
    const bool switched = SwitchMode(IFrameModes::kControlView, false, [this] {
        if (m_skipChecksOnce) {
            m_skipChecksOnce = 0;
            m_doc->ClearChangeFlags(kHintChanged);
        } else if (!m_modes->CheckAllControlSystems()) {
            return false;
        }
        CProject* project = m_doc->GetCurrentProject();
        if (project && project->HasUnplacedIndoorUnits() &&
            QuorMessageBoxId(kUnplacedUnitsQuestion, kMbYesNo | kMbIconInformation) != kIdYes)
            return false;
        if (!m_modes->AllIndoorUnitsMeetCapacity() &&
            QuorMessageBoxId(kUnderCapacityQuestion, kMbYesNo | kMbIconInformation) != kIdYes)
            return false;
        if (m_modes->HasDesignConditionWarning() &&
            QuorMessageBoxId(kDesignConditionQuestion, kMbYesNo | kMbIconQuestion) != kIdYes)
            return false;
        if (m_modes->HasThickerLowerPiping() &&
            QuorMessageBoxId(kThickerPipingQuestion, kMbYesNo | kMbIconQuestion) != kIdYes)
            return false;
        return m_modes->PrepareControlModel();
    });
    if (!switched)
        return 0;
    LoadControlMenu(true);
    LoadToolBar(kToolBarControl, 129);
    m_mainViewShown = 0;
    m_controlViewShown = 1;
    m_doc->SetMainViewShown(0);
    m_doc->SetChangeFlags(kHintControlSystemList | kHintDeferredControlSystem);
    m_doc->UpdateAllViews();
    return 1;
}

void CMainFrame::AfterReturnToMain()
{
    setAcceptDrops(true);
    m_outer->show();
    m_activeView = m_projectView;
    LoadMainMenuForArea();
    LoadToolBar(kToolBarMain, 244);
    m_mode = IFrameModes::kMainView;
    CProject* project = m_doc ? m_doc->GetCurrentProject() : nullptr;
    if (project && project->GetSystemCount() > 0) {
        if (CSystem* s = project->GetCurrentSystem()) {
            s->Relayout();
            s->Recalculate(nullptr, 1);
        }
    }
    m_pipingView->RefreshAfterEdit(1);
    m_pipingView->setFocus();
    m_mainViewShown = 1;
    m_doc->SetMainViewShown(1);
}

void CMainFrame::SwitchToMainView()
{
    ShowBoxes(true);
    CloseModeView();
    AfterReturnToMain();
    m_controlViewShown = 0;
    m_doc->SetChangeFlags(kHintCurrentControlSystem);
    m_doc->UpdateAllViews();
}

void CMainFrame::SwitchBackToMainView()
{
    ShowBoxes(false);
    CloseModeView();
    AfterReturnToMain();
    m_doc->SetChangeFlags(kHintControlSystemList);
    m_doc->UpdateAllViews();
}

// --- placements ---

void CMainFrame::RestorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    // Without a record the window stands in the middle of the screen by its
    // own move: left for the window manager to place, it moved after the
    // tool windows had taken their places beside it, and they followed it
    // off the screen's edge.
    const auto centre = [this] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        QRect outer(QPoint(), WindowFrameRect(this).size());
        outer.moveCenter(screen->availableGeometry().center());
        MoveWindowFrameTo(this, outer.topLeft());
    };
    if (!app || !app->GetAppWindowPlacement(&wp)) {
        centre();
        return;
    }
    // A broken record leaves the window in the middle too; one off every
    // screen (another monitor, junk) is brought onto the screen.
    // The height is raised to its minimum before the rectangle is brought
    // onto the screen: raised after, a window kept there by its last row
    // (its top at the screen's bottom edge) grew down off the screen again.
    CRect& stored = wp.normalPosition;
    if (stored.right > stored.left && stored.bottom > stored.top
        && qint64(stored.bottom) - stored.top < kMinimumRestoredHeight)
        stored.bottom = int(std::min<qint64>(qint64(stored.top) + kMinimumRestoredHeight, INT_MAX));
    if (!ApplyPlacementToWindow(this, wp)) {
        centre();
        return;
    }
    if (wp.showCmd == kSwShowMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::StorePlacement()
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return;
    CWindowPlacement wp =
        PlacementOfWindow(this, isMaximized() ? kSwShowMaximized : (isMinimized() ? kSwShowMinimized : kSwShowNormal));
    if (isMaximized())
        wp.flags |= kWpfRestoreToMaximized;
    app->SetAppWindowPlacement(wp);
}

// --- tool windows ---

QList<QWidget*> CMainFrame::ToolWindows() const
{
    QList<QWidget*> tools;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->isWindow() && w->windowType() == Qt::Tool && w->isVisible())
            tools.append(w);
    // Raised in this order, the one the user last clicked stays in front.
    for (const QPointer<QWidget>& forward : m_toolsForward)
        if (forward && tools.removeOne(forward.data()))
            tools.append(forward.data());
    return tools;
}

namespace {
// While the frame comes up, its tool windows (shown by its views and boxes
// from their show events, before the frame's own window is on the screen)
// are held off the screen: a window manager takes a tool window that comes
// up before its frame for a window of its own and stacks the frame over it.
class CToolWindowHold : public QObject {
public:
    explicit CToolWindowHold(const QWidget* frame) : m_frame(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w == m_frame || !w->isWindow() || w->windowType() != Qt::Tool || w->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (p == m_frame) {
                w->setAttribute(Qt::WA_DontShowOnScreen);
                held.append(w);
                break;
            }
        }
        return false;
    }

    QList<QPointer<QWidget>> held;

private:
    const QWidget* m_frame;
};
} // namespace

void CMainFrame::setVisible(bool visible)
{
    if (!visible || isVisible()) {
        QMainWindow::setVisible(visible);
        return;
    }
    CToolWindowHold hold(this);
    qApp->installEventFilter(&hold);
    QMainWindow::setVisible(true);
    qApp->removeEventFilter(&hold);
    // The frame's window is up: the held ones come up above it, the frame
    // staying the active window as when it came up last.
    bool reshown = false;
    for (const QPointer<QWidget>& tool : hold.held) {
        if (!tool)
            continue;
        const bool shown = tool->isVisible();
        tool->hide();
        tool->setAttribute(Qt::WA_DontShowOnScreen, false);
        if (!shown)
            continue;
        const bool quiet = tool->testAttribute(Qt::WA_ShowWithoutActivating);
        tool->setAttribute(Qt::WA_ShowWithoutActivating);
        tool->show();
        tool->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
        reshown = true;
    }
    if (reshown)
        activateWindow();
}

bool CMainFrame::event(QEvent* event)
{
    // Raised or activated (after Open, New, a system switch) the frame must
    // not cover its palettes: window managers without transient stacking,
    // and none at all, would leave them behind it.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::ZOrderChange) {
        const bool handled = QMainWindow::event(event);
        for (QWidget* tool : ToolWindows())
            tool->raise();
        return handled;
    }
    return QMainWindow::event(event);
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    FollowFrame();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    m_stateSettles = QDeadlineTimer(500);
    // Restored down, the window takes the normal rectangle it had (or was
    // restored to at the start) where the window system left it elsewhere.
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(old & kLarge) && (windowState() & kLarge)) {
        m_normalBeforeMaximize = normalGeometry();
    } else if ((old & kLarge) && !(windowState() & (kLarge | Qt::WindowMinimized)) && m_normalBeforeMaximize.isValid()) {
        QMetaObject::invokeMethod(
            this,
            [this, normal = m_normalBeforeMaximize] {
                if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
                    && geometry() != normal)
                    setGeometry(normal);
            },
            Qt::QueuedConnection);
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FollowFrame();
}

void CMainFrame::FollowFrame()
{
    const QRect before = m_followedGeometry;
    const QRect after = geometry();
    if (!isVisible() || isMinimized())
        return;
    m_followedGeometry = after;
    // Only a normal window's moves and resizes are followed. A maximized
    // window, and one becoming so or leaving it (its state, its place and
    // its size arrive from the window manager in any order, one by one),
    // leaves the tool windows where the user put them on the screen: a
    // frame restored maximized, maximized by the window manager after its
    // tool windows took their stored places, pushed them all by the
    // difference at every start.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    const bool wasNormal = m_followedNormal;
    m_followedNormal = normal;
    if (!before.isValid() || before == after || !normal || !wasNormal || !m_stateSettles.hasExpired())
        return;
    // Each keeps its distance to the frame's edges nearer to it: a panel at
    // the right stays at the right when the frame grows.
    for (QWidget* tool : ToolWindows()) {
        // Measured as it is moved: a tool window not framed yet has no frame
        // geometry of its own, and would drift by a title bar a move.
        const QRect g = WindowFrameRect(tool);
        const int dx = g.center().x() > before.center().x() ? after.right() - before.right() : after.left() - before.left();
        const int dy = g.center().y() > before.center().y() ? after.bottom() - before.bottom() : after.top() - before.top();
        if (dx == 0 && dy == 0)
            continue;
        MoveWindowFrameTo(tool, g.topLeft() + QPoint(dx, dy));
    }
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_followedGeometry = geometry();
    m_followedNormal = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (m_firstPaint) {
        m_firstPaint = false;
        // Once the window is up, the start flows that waited for it run.
        QuorPostCall(this, [this] {
            if (!m_doc)
                return;
            m_doc->ClearChangeFlags(kHintNotPainted);
            m_doc->UpdateAllViews();
        });
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    StorePlacement();
    if (m_doc && !m_doc->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window. Not through quit(), which asks
    // every window to close first and gives up when one refuses, as the
    // palette and the check-box panel do: the process would stay, keeping
    // the single-instance lock.
    if (QuorApp() && QuorApp()->IsMainWindowShown() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// --- dropped files ---

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    OpenDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls)
{
    if (!m_doc)
        return;
    // The last local item wins, file or not: opening a folder, a FIFO or a
    // file gone meanwhile says what it is. Remote items are not opened.
    QString path;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            path = url.toLocalFile();
    }
    if (path.isEmpty())
        return;
    activateWindow();
    raise();
    // The open file dropped again over changes asks, as File > Open does.
    if (m_openDocument)
        m_openDocument(path);
    UpdateTitle();
}

// --- the file-error channel ---

QString CMainFrame::FileErrorText(int code, unsigned* style)
{
    unsigned s = kMbOk | kMbIconWarning;
    QString text;
    switch (code) {
    case 1: text = QStringLiteral("Out of memory error."); s = kMbOk | kMbIconError; break;
    case 2: text = QStringLiteral("File not found error."); break;
    case 3: text = QStringLiteral("Bad pah error."); break;
    case 4: text = QStringLiteral("Too many open file error."); break;
    case 5: text = QStringLiteral("File access denied error."); break;
    // A FIFO or a device, and a folder: the string table's texts.
    case 6: text = LoadQuorString(40025); break;
    case 8: text = QStringLiteral("Hard io error."); break;
    case 9: text = QStringLiteral("File sharing violation error."); break;
    case 10: text = QStringLiteral("Disk full error."); break;
    case 11: text = QStringLiteral("File error."); break;
    case 12: text = LoadQuorString(40030); break;
    case 13: text = LoadQuorString(40036); break;
    case 14: text = LoadQuorString(40035); break;
    case 15: text = LoadQuorString(40033); break;
    default: break;
    }
    if (style)
        *style = s;
    return text;
}

void CMainFrame::OnFileErrorMessage(int code, const QString& detail)
{
    unsigned style = 0;
    const QString text = FileErrorText(code, &style);
    if (!text.isEmpty())
        QuorMessageBox(CQuorProjectDoc::FileErrorMessage(text, detail), style);
}
