#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QList>

#include <optional>

namespace vorna {

class KitText;
class SectionLabel;
class VornaGroupedTile;

// What the avatar sheet answers: a sample's number, or an action.
struct AvatarChoice final
{
    enum class Action { camera, gallery, remove };

    std::optional<qint64> sample{};
    std::optional<Action> action{};
};

// The body of the avatar sheet: the five samples, the gallery and, with an avatar, the
// removal. Closes its sheet with an AvatarChoice.
class AvatarPickerSheet final : public KitWidget
{
    Q_OBJECT

public:
    static constexpr int kSamples = 5;

    AvatarPickerSheet(bool hasAvatar, std::optional<qint64> selected, QWidget *parent = nullptr);

    // Sample n (1 to 5).
    QWidget *sample(int n) const { return m_samples.value(n - 1); }
    VornaGroupedTile *galleryTile() const { return m_gallery; }
    // Null without an avatar.
    VornaGroupedTile *removeTile() const { return m_remove; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void choose(AvatarChoice choice);
    void readTexts();

    KitText *m_title;
    SectionLabel *m_samplesLabel;
    QList<QWidget *> m_samples;
    VornaGroupedTile *m_gallery;
    VornaGroupedTile *m_remove = nullptr;
};

}  // namespace vorna
