#pragma once

#include <cstdint>
#include <string>

#include "engine/renderer.h"

namespace engine {
class Stage;
}

namespace runner {

// Draws one frame in `every` through `inner`, and every frame that has a screen capture to serve, so
// that long runs spend their time in the game rather than in the software rasteriser. Nothing the game
// sees depends on it: captures still get the frame they were asked for.
class SparseRenderer : public engine::Renderer {
 public:
  SparseRenderer(engine::Renderer& inner, const engine::Stage& stage, int every)
      : inner_(inner), stage_(stage), every_(every < 1 ? 1 : every) {}

  void beginFrame() override;
  void drawSprite(const engine::SpriteQuad& quad) override;
  void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, engine::BlendMode blend) override;
  void fillRect(const engine::Rect& design, engine::Color4B color) override;
  void endFrame() override;
  bool saveCapture(const std::string& fullPath) override { return inner_.saveCapture(fullPath); }

 private:
  engine::Renderer& inner_;
  const engine::Stage& stage_;
  int every_;
  bool drawing_ = false;
};

}  // namespace runner
