#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "app/ui/QuorDialog.h"
#include <QWidget>
#include "GuiExport.h"
#include "controlviews/DropController.h"

class CGeneralSpec;
class CWinMessageListener;
class QDrag;

// A floating window of model pictures that the user drags onto a view. It
// accepts no drop itself, and Esc does not close it.
class QUORGUI_API CODAToolbox : public CQuorDialog {
    Q_OBJECT
public:
    // One picture: a copy of its catalogue record and its control id.
    class QUORGUI_API CArea : public QWidget {
    public:
        CArea(const CGeneralSpec& spec, int id, QWidget* parent);
        ~CArea() override;
        const CGeneralSpec& Spec() const { return *m_spec; }
        int Id() const { return m_id; }
        // The picture the area shows (alternate for kinds 218 and 219).
        int PictureId() const;
        // The size of that picture; empty when there is none.
        QSize PictureSize() const;

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        std::unique_ptr<CGeneralSpec> m_spec;
        int m_id;
    };

    explicit CODAToolbox(QWidget* parent = nullptr);
    ~CODAToolbox() override;

    void SetDropSource(CDropController::CMyDropSouce* source) { m_pDropSource = source; }
    void SetListener(CWinMessageListener* listener) { m_pListener = listener; }
    // The first visible area strictly containing the point; null when none.
    virtual const CGeneralSpec* GetAreaSpecAt(const QPoint& point) const;
    const std::vector<CArea*>& Areas() const { return m_areas; }

    // Runs a drag; tests put their own in to take the data and cursors.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;
    static void SetDragRunner(DragRunner runner);

public slots:
    void reject() override {}

protected:
    CArea* AddArea(const CGeneralSpec& spec, int id);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void StartDrag(const CGeneralSpec& spec);

    CDropController::CMyDropSouce* m_pDropSource = nullptr;
    std::vector<CArea*> m_areas;
    CWinMessageListener* m_pListener = nullptr;
    const CGeneralSpec* m_pressed = nullptr;
};
