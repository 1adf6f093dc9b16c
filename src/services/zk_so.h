// Sharing a screenshot with the store link, and opening the store page.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

namespace services {

// The shared picture's file name in the cache directory.
inline constexpr const char* kSharedImageName = "shared img.png";
inline constexpr const char* kShareSubject = "I'm playing this awesome game!";

class ZKSO : public engine::Component {
    CREASE_COMPONENT(ZKSO, engine::Component)
  public:
    static ZKSO* instance;

    std::string url;  // the store page; a build setting

    ~ZKSO() override;
    void Awake() override;
    void OnDestroy() override;

    // Starts an independent capture-and-share routine.
    void Share();
    void Rate();

  private:
    engine::Routine CaptureAndShare();
};

}  // namespace services
