#pragma once

namespace rt {

class MobileAdService;
class VideoAdService;

/// The advertising services the game talks to. The program installs them at start (the
/// local stand-in, or a real one); until then, and after they are removed, there are none
/// and the game shows no ads. Not owned: each must outlive its time here.
class AdServices {
 public:
  AdServices() = delete;

  static VideoAdService* video() { return video_; }
  static MobileAdService* mobile() { return mobile_; }
  static void SetVideo(VideoAdService* service) { video_ = service; }
  static void SetMobile(MobileAdService* service) { mobile_ = service; }

 private:
  static inline VideoAdService* video_ = nullptr;
  static inline MobileAdService* mobile_ = nullptr;
};

}  // namespace rt
