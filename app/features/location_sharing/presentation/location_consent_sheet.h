#pragma once

#include "core/widget/sheets/vorna_sheet.h"
#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

class CusButton;
class VornaTextButton;

// Asks the agent to share their position during deliveries: what is shared, with whom and
// for how long. Closes with true ("Agree and continue") or false ("Not now"); dismissed it
// answers nothing. Scrolls above its two buttons when it does not fit; draws its own rounded
// surface.
class LocationConsentSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit LocationConsentSheet(QWidget *parent = nullptr);

    // Scroll-controlled over a transparent backdrop, with a drag handle.
    static VornaSheetOptions sheetOptions();

    CusButton *agreeButton() const { return m_agree; }
    VornaTextButton *notNowButton() const { return m_notNow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void readTexts();

    std::vector<class KitText *> m_texts;
    CusButton *m_agree;
    VornaTextButton *m_notNow;
};

}  // namespace vorna
