#pragma once

#include "features/noc_list/api/noc_list_repository.h"

#include "core/bloc/write_intent.h"
#include "l10n/text_key.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class KitGlyph;
class NocMarkPicture;

// One mark printed on the record (the signature or the stamp): its stored image, and upload,
// change and removal. A picture must be PNG or JPEG by its content; one wider than 1,200
// pixels is scaled to that width in its own format.
class NocMarkTile final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 1200;

    NocMarkTile(TextKey label, NocMark mark, bool stored, QString dealerId,
                NocListRepository repository, std::function<QCoro::Task<void>()> reload,
                QWidget *parent = nullptr);

    bool busy() const { return m_busy; }
    bool showsImage() const { return !m_image.isEmpty(); }
    CusButton *uploadButton() const { return m_upload; }
    CusButton *removeButton() const { return m_remove; }

    // The picture's bytes as sent: PNG or JPEG kept in its format, scaled to kMaxWidth when
    // wider; none for anything else.
    static std::optional<QByteArray> preparedPicture(const QByteArray &bytes);

private:
    QCoro::Task<void> loadImage();
    QCoro::Task<void> upload();
    QCoro::Task<void> remove();
    void setBusy(bool busy);
    void showImage();

    NocMark m_mark;
    bool m_stored;
    QString m_dealerId;
    NocListRepository m_repository;
    std::function<QCoro::Task<void>()> m_reload;
    QByteArray m_image;
    bool m_busy = false;
    NocMarkPicture *m_picture = nullptr;
    KitGlyph *m_placeholder = nullptr;
    CusButton *m_upload = nullptr;
    CusButton *m_remove = nullptr;
    WriteIntent m_uploadIntent;
    WriteIntent m_removeIntent;
};

}  // namespace vorna
