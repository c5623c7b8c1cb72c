#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;
class KitText;
class VornaIconButton;

// Picks the API host the development flavour talks to: the environment file's production
// or development address, or a typed host, IP or URL. Apply stores the choice (an empty
// field goes back to the environment file and keeps the last typed host stored) and drops
// the shared v2 client, so that the next request reads the address again. Outside the
// development flavour the stored choice changes nothing.
class EnvConfigSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit EnvConfigSheet(QWidget *parent = nullptr);

    // Opens the sheet over context's window; completes when it closes.
    static QCoro::Task<void> show(QWidget *context);

    KitText *versionText() const { return m_version; }
    KitText *hostText() const { return m_host; }
    CusFilterChip *prodChip() const { return m_prod; }
    CusFilterChip *devChip() const { return m_dev; }
    CusFilterChip *ipChip() const { return m_ip; }
    CusTextForm *hostField() const { return m_field; }
    VornaIconButton *pasteButton() const { return m_paste; }
    CusButton *applyButton() const { return m_apply; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();
    void refreshChips();
    // Puts text in the field, the cursor at its end.
    void fill(const QString &text);
    void paste();
    void apply();

    KitText *m_title;
    KitText *m_version;
    KitText *m_caption;
    KitText *m_host;
    CusFilterChip *m_prod;
    CusFilterChip *m_dev;
    CusFilterChip *m_ip;
    CusTextForm *m_field;
    VornaIconButton *m_paste;
    CusButton *m_apply;
};

}  // namespace vorna
