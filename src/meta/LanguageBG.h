#pragma once
// The highlight behind a package-language button: the selected colour while its button's
// language is the package's current one, else the unselected colour.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class Image;
class SetLanguage;

class LanguageBG : public Component {
 public:
  Vec4 Selected{0.18f, 0.64f, 0.30f, 1.0f};
  Vec4 Unselected{0.26f, 0.29f, 0.33f, 1.0f};
  Ref<SetLanguage> button;  // the button it stands behind
  Ref<Image> image;

  void OnEnable() override;
};

}  // namespace rl
