#pragma once
#include <array>
#include <cstdint>
#include <QWidget>
#include "GuiExport.h"

class QLineEdit;

// An IPv4 address as four fields of 0 to 255 between dots. The value is one
// unsigned 32-bit number with the first field in the highest byte; 0 is
// "not set" and shows four empty fields. An empty field reads as 0. Typing
// a third digit or a dot moves on to the next field.
class QUORGUI_API CIPAddressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CIPAddressCtrl(QWidget* parent = nullptr);
    ~CIPAddressCtrl() override;

    std::uint32_t GetAddress() const;
    void SetAddress(std::uint32_t address);
    bool IsBlank() const;
    void ClearAddress();
    QLineEdit* Field(int i) const { return m_fields[size_t(i)]; }
    // The values field i (0 to 3) accepts; a value outside cannot be typed
    // and reads back within the range.
    void SetFieldRange(int field, int low, int high);
    // "%d.%d.%d.%d" of the value.
    static QString Format(std::uint32_t address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 4> m_fields{};
    std::array<int, 4> m_low{0, 0, 0, 0};
    std::array<int, 4> m_high{255, 255, 255, 255};
};
