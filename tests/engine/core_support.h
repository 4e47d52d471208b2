#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/texture.h"

namespace test {

// A texture of a given size that no back end draws.
class FakeTexture : public engine::Texture {
 public:
  FakeTexture(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

 private:
  int w_, h_;
};

// Knows the size of each picture by where its source finds it (the full path of a folder's file);
// every other path is missing.
class FakeTextureLoader : public engine::TextureLoader {
 public:
  void add(const std::string& fullPath, int w, int h) { sizes_[fullPath] = {w, h}; }
  std::shared_ptr<engine::Texture> load(const std::string& path) override {
    ++loads;
    const auto found = sizes_.find(where(path));
    if (found == sizes_.end()) return nullptr;
    return std::make_shared<FakeTexture>(found->second.first, found->second.second);
  }
  void prefetch(const std::string& path) override { prefetches.push_back(where(path)); }
  bool prefetched(const std::string& path) const override { return !reading.contains(where(path)); }
  void useAssets(std::shared_ptr<const engine::AssetSource> assets) override { assets_ = std::move(assets); }
  int loads = 0;
  std::vector<std::string> prefetches;
  // Paths still being read ahead.
  std::set<std::string> reading;

 private:
  std::string where(const std::string& path) const { return assets_ ? assets_->describe(path) : path; }

  std::shared_ptr<const engine::AssetSource> assets_;
  std::map<std::string, std::pair<int, int>> sizes_;
};

// Collects the engine's log lines while it lives.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back(line);
      levels.push_back(level);
    });
  }
  ~LogCapture() { engine::setLogSink({}); }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  void clear() {
    lines.clear();
    levels.clear();
  }
  std::vector<std::string> lines;
  std::vector<engine::LogLevel> levels;
};

struct TriangleBatch {
  const engine::Texture* texture;
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  engine::BlendMode blend;
};

// Keeps the triangle batches of the last drawn frame.
class TriangleRecorder : public engine::NullRenderer {
 public:
  void beginFrame() override { batches.clear(); }
  void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, engine::BlendMode blend) override {
    batches.push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
  }
  int quads() const {
    int count = 0;
    for (const TriangleBatch& batch : batches) count += static_cast<int>(batch.indices.size()) / 6;
    return count;
  }
  std::vector<engine::Vertex> allVertices() const {
    std::vector<engine::Vertex> all;
    for (const TriangleBatch& batch : batches)
      all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
    return all;
  }

  std::vector<TriangleBatch> batches;
};

// A running scene with one node on it.
struct StageWithNode {
  engine::Stage stage;
  engine::Node* node = nullptr;
  StageWithNode() {
    auto scene = engine::Scene::create();
    node = scene->addChild(engine::Node::create());
    stage.runWithScene(std::move(scene));
  }
};

}  // namespace test
