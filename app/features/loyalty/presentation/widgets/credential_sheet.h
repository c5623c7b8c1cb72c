#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/text_key.h"

namespace vorna {

class KitText;

// What both credential sheets share: the title and the hint centred over the flame loader,
// then the error line or what the sheet shows once it has its credential, in the sheet's
// column, which scrolls when the window leaves it too little room. The sheet asks once
// when it opens and keeps nothing once closed.
class CredentialSheet : public VornaSheetBody
{
    Q_OBJECT

public:
    // The error line, or null while none is shown.
    KitText *errorText() const { return m_error; }

protected:
    CredentialSheet(TextKey title, TextKey hint, QWidget *parent);

    // body replaces the loader or the error line.
    void showBody(QWidget *body, Qt::Alignment alignment = {});
    // "Something went wrong": the server's own code is not shown here.
    void showError();
    // A sheet sliding out shows no answer that arrives meanwhile.
    bool closing() const;
    int windowWidth() const;
    int windowHeight() const;
    // The height the column takes without its body.
    int frameHeight() const;
    // The sheet was resized with its window: it sizes what follows the window.
    virtual void windowResized() {}

    void resizeEvent(QResizeEvent *event) override;

private:
    KitText *m_title;
    KitText *m_hint;
    QWidget *m_body = nullptr;
    KitText *m_error = nullptr;
};

}  // namespace vorna
