#pragma once

#include <QDate>
#include <QWidget>

#include <array>
#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;

// "Check cylinder expiry": the stamp typed into three one-character boxes (a letter A to D
// and two digits) and what it says: the due date and whether it has passed.
class CylinderExpirySection final : public QWidget
{
    Q_OBJECT

public:
    explicit CylinderExpirySection(QWidget *parent = nullptr);

    CusTextForm *box(int index) const { return m_boxes[size_t(index)]; }
    CusButton *checkButton() const { return m_check; }
    KitText *resultDate() const { return m_date; }
    KitText *resultVerdict() const { return m_verdict; }
    KitText *message() const { return m_message; }
    const std::optional<QDate> &result() const { return m_result; }

    void check();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResult();

    std::array<CusTextForm *, 3> m_boxes{};
    CusButton *m_check = nullptr;
    KitText *m_date = nullptr;
    KitText *m_verdict = nullptr;
    KitText *m_message = nullptr;
    std::optional<QDate> m_result;
    // The key of the error text; none when there is none.
    QString (*m_error)(const QWidget *) = nullptr;
};

}  // namespace vorna
