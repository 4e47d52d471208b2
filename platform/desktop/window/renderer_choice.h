#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner {

// What is known when the window picks what it draws with.
struct RendererFacts {
  std::string requested;             // SDL_RENDER_DRIVER, empty when it is not set
  std::vector<std::string> drivers;  // SDL's render drivers, by name
  bool gpuDevice = true;             // a graphics device the process may open
  std::string glRenderer;            // GL_RENDERER of the accelerated renderer once made; empty before
};

enum class RendererPick {
  Requested,    // what SDL_RENDER_DRIVER names, as SDL makes it
  Software,     // SDL's software renderer, into the window's own framebuffer
  Accelerated,  // SDL's first accelerated renderer
};

struct RendererChoice {
  RendererPick pick = RendererPick::Accelerated;
  std::string why;  // for the log
};

// The pick, given what is known so far: without a GL_RENDERER string an accelerated renderer is worth
// trying; once it is known, a software rasteriser behind GL is given up for the software renderer,
// which draws the same pictures without a GL context's start-up and a whole core rasterising.
RendererChoice chooseRenderer(const RendererFacts& facts);

// True for the GL_RENDERER strings of rasterisers that run on the processor.
bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace runner
