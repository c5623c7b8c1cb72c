#pragma once

#include <QWidget>

class QBoxLayout;

namespace vorna {

class CounterCartLines;
class CounterSalePage;
class CounterTotalRow;
class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class KitText;
class VornaTextButton;

// The checkout of the till: the cart and its total, the buyer's details, the payment
// choice (cash, khata, lend), the fields and notes of that choice, the handed-over switch
// and the main button. It shows and edits the page's working state, so the wide panel and
// the sheet of a narrow window show the same sale.
class CounterCheckoutPanel final : public QWidget
{
    Q_OBJECT

public:
    // The main button ends the panel's column, or goes to mainButtonSlot (a sheet's actions,
    // the sheet's body then giving the margins).
    explicit CounterCheckoutPanel(CounterSalePage &page, QWidget *parent = nullptr,
                                  QBoxLayout *mainButtonSlot = nullptr);

    CusButton *mainButton() const { return m_main; }
    CusTextForm *phoneField() const { return m_phone; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *addressField() const { return m_address; }
    CusTextForm *cashField() const { return m_cash; }
    CusTextForm *depositField() const { return m_deposit; }
    CusButton *segment(const QString &payment) const;
    VornaTextButton *takeBackButton() const { return m_takeBack; }
    CusAdaptiveSwitch *handedOverSwitch() const { return m_handedOver; }
    CusAdaptiveSwitch *gasOnKhataSwitch() const { return m_gasOnKhata; }
    // The visible notes under the fields, in order.
    QStringList notes() const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    CounterSalePage &m_page;
    CounterCartLines *m_cart;
    CounterTotalRow *m_total;
    KitText *m_heading;
    CusTextForm *m_phone;
    KitText *m_known;
    QWidget *m_lentRow;
    KitText *m_lentText;
    VornaTextButton *m_takeBack;
    CusTextForm *m_name;
    CusTextForm *m_address;
    CusButton *m_cashSegment;
    CusButton *m_khataSegment;
    CusButton *m_lendSegment;
    CusTextForm *m_deposit;
    QWidget *m_gasRow;
    CusAdaptiveSwitch *m_gasOnKhata;
    KitText *m_gasText;
    KitText *m_gasSub;
    KitText *m_lendNote;
    CusTextForm *m_cash;
    KitText *m_changeNote;
    KitText *m_khataNote;
    KitText *m_beemaNote;
    QWidget *m_handedRow;
    CusAdaptiveSwitch *m_handedOver;
    KitText *m_handedText;
    KitText *m_handedSub;
    CusButton *m_main;
};

}  // namespace vorna
