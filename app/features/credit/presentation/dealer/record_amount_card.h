#pragma once

#include "l10n/text_key.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;

// A card that records a whole number above 0 (a payment, returned empties): a title, a line,
// a number field and a button. The button hands the number on and the card stays busy until
// the page says how it ended (finish): recorded clears the field and shows the saved line
// until the dealer types again; not recorded keeps the number for another try. Anything but a
// whole number above 0, and a press while busy, does nothing.
class RecordAmountCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextKey title{};
        TextKey line{};
        TextKey fieldLabel{};
        TextKey button{};
        bool secondary = false;
        TextKey saved{};
        std::function<void(qint64)> onRecord{};
    };

    explicit RecordAmountCard(Args args, QWidget *parent = nullptr);

    // The write of a number handed on has ended.
    void finish(bool recorded);
    // Busy while a write of the card's number runs (a Retry from elsewhere included).
    void setBusy(bool busy);
    bool busy() const { return m_busy; }

    CusTextForm *field() const { return m_field; }
    CusButton *button() const { return m_button; }
    KitText *savedLine() const { return m_saved; }

private:
    void record();

    std::function<void(qint64)> m_onRecord;
    CusTextForm *m_field;
    CusButton *m_button;
    KitText *m_saved;
    bool m_busy = false;
};

}  // namespace vorna
