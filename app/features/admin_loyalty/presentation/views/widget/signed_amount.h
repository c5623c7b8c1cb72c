#pragma once

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;

// "Points": the Add and Deduct buttons (the chosen one filled, Add in the primary colour,
// Deduct in the error colour) and the amount, digits only.
class SignedAmount final : public QWidget
{
    Q_OBJECT

public:
    // onSign: with true for Deduct; onAmount: on every change of the amount.
    SignedAmount(std::function<void(bool deduct)> onSign, std::function<void()> onAmount,
                 QWidget *parent = nullptr);

    void setDeduct(bool deduct);
    bool deduct() const { return m_deduct; }
    CusTextForm *amount() const { return m_amount; }
    CusButton *addButton() const { return m_add; }
    CusButton *deductButton() const { return m_deductButton; }

private:
    void showSign();

    std::function<void(bool)> m_onSign;
    CusButton *m_add;
    CusButton *m_deductButton;
    CusTextForm *m_amount;
    bool m_deduct = false;
};

}  // namespace vorna
