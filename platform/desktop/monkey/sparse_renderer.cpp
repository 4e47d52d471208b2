#include "sparse_renderer.h"

#include "engine/stage.h"

namespace runner {

// The stage serves captures right after it draws, so a capture asked for earlier in this frame is seen here.
void SparseRenderer::beginFrame() {
  drawing_ = stage_.hasPendingCaptures() || stage_.frameCount() % static_cast<std::uint64_t>(every_) == 0;
  if (drawing_) inner_.beginFrame();
}

void SparseRenderer::drawSprite(const engine::SpriteQuad& quad) {
  if (drawing_) inner_.drawSprite(quad);
}

void SparseRenderer::drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                                   int vertexCount, const int* indices, int indexCount,
                                   engine::BlendMode blend) {
  if (drawing_) inner_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void SparseRenderer::fillRect(const engine::Rect& design, engine::Color4B color) {
  if (drawing_) inner_.fillRect(design, color);
}

void SparseRenderer::endFrame() {
  if (drawing_) inner_.endFrame();
}

}  // namespace runner
