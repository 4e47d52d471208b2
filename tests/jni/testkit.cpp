// Test-only natives for the JVM test of the JNI bridge. This library is loaded after
// libtumblenest_jni.so and links against it, so the game, the engine and the bridge it drives are
// the very ones the shipped library carries (one copy, one stage, one application).

#include <jni.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_app.h"
#include "app/host_shell.h"
#include "engine/host_bridge.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "games/dressing/thaydo_scene.h"

namespace {

constexpr const char* kTestkitClass = "org/tumblenest/jnitest/Testkit";

std::atomic<int> captureCalls{0};
std::atomic<int> captureCallsOffMain{0};
std::thread::id mainThread;
std::unique_ptr<engine::Stage> stage;

std::mutex logMutex;
std::vector<std::string> logLines;

// Stands for the dressing layer: it hears that the host saved a photo, and on which thread.
class PhotoLayer : public engine::Layer, public PhotoSavedReceiver {
 public:
  void captureSuccess() override {
    ++captureCalls;
    if (std::this_thread::get_id() != mainThread) ++captureCallsOffMain;
  }
};

struct WrapperRow {
  const char* name;
  void (*call)(const std::string& argument);
};

constexpr WrapperRow kWrappers[] = {
    {"my_Show_AdMod", [](const std::string&) { my_Show_AdMod(); }},
    {"my_Hide_AdMod", [](const std::string&) { my_Hide_AdMod(); }},
    {"my_Load_Interstitial", [](const std::string&) { my_Load_Interstitial(); }},
    {"my_Show_Interstitial", [](const std::string&) { my_Show_Interstitial(); }},
    {"my_Show_Dialog_Download", [](const std::string&) { my_Show_Dialog_Download(); }},
    {"my_captureScreen", [](const std::string& argument) { my_captureScreen(argument); }},
    {"callHostActivity", [](const std::string& argument) { callHostActivity(argument.c_str()); }},
};

std::optional<std::string> text(JNIEnv* env, jstring value) {
  if (!value) return std::nullopt;
  const char* chars = env->GetStringUTFChars(value, nullptr);
  if (!chars) return std::nullopt;
  std::string copy = chars;
  env->ReleaseStringUTFChars(value, chars);
  return copy;
}

jboolean JNICALL hasGameApp(JNIEnv*, jclass) { return GameApp::shared() != nullptr; }

jboolean JNICALL runWrapper(JNIEnv* env, jclass, jstring wrapper, jstring argument) {
  const std::string name = text(env, wrapper).value_or("");
  for (const WrapperRow& row : kWrappers) {
    if (name == row.name) {
      row.call(text(env, argument).value_or(""));
      return JNI_TRUE;
    }
  }
  return JNI_FALSE;
}

std::atomic<bool> lastReached{false};

// Calls the installed bridge directly; true when a Java exception is left pending afterwards
// (it is then also thrown in Java when this returns).
jboolean JNICALL callHost(JNIEnv* env, jclass, jstring classPath, jstring method, jstring signature,
                          jstring argument) {
  lastReached =
      engine::hostBridge()->callStaticVoid(text(env, classPath).value_or(""), text(env, method).value_or(""),
                                           text(env, signature).value_or(""), text(env, argument));
  return env->ExceptionCheck();
}

// What the bridge answered to the last callHost: whether the host method was reached.
jboolean JNICALL lastCallReached(JNIEnv*, jclass) { return lastReached; }

// Raises an exception in the caller and then calls the bridge: the bridge must leave it to us.
jboolean JNICALL callHostWithPendingException(JNIEnv* env, jclass, jstring classPath, jstring method) {
  const std::string path = text(env, classPath).value_or("");
  const std::string name = text(env, method).value_or("");
  jclass failure = env->FindClass("java/lang/IllegalStateException");
  if (!failure) return JNI_FALSE;
  env->ThrowNew(failure, "raised by the caller");
  env->DeleteLocalRef(failure);
  engine::hostBridge()->callStaticVoid(path, name, "()V", std::nullopt);
  return env->ExceptionCheck();
}

// Calls my_Show_AdMod `times` times from a new native thread that the VM has never seen.
void JNICALL callFromNativeThread(JNIEnv*, jclass, jint times) {
  std::thread worker([times] {
    for (int i = 0; i < times; ++i) my_Show_AdMod();
  });
  worker.join();
}

// The calling Java thread becomes the engine's main thread.
void JNICALL createStage(JNIEnv*, jclass) {
  stage = std::make_unique<engine::Stage>();
  mainThread = std::this_thread::get_id();
  captureCalls = 0;
  captureCallsOffMain = 0;
  auto scene = engine::Scene::create();
  scene->addChild(std::make_unique<PhotoLayer>(), 0, kPhotoLayerTag);
  stage->runWithScene(std::move(scene));
}

// The dressing game itself, as it waits for the host's report of a saved photo: its controls hidden.
ThaydoScene* dressing() {
  engine::Scene* scene = stage ? stage->runningScene() : nullptr;
  return scene && scene->childCount() ? static_cast<ThaydoScene*>(scene->childAt(0)) : nullptr;
}

void JNICALL createDressingStage(JNIEnv*, jclass) {
  stage = std::make_unique<engine::Stage>();
  mainThread = std::this_thread::get_id();
  stage->runWithScene(ThaydoScene::createScene());
  if (ThaydoScene* game = dressing()) {
    for (engine::Node* control :
         {static_cast<engine::Node*>(game->wardrobePanel), static_cast<engine::Node*>(game->categoryMenu),
          static_cast<engine::Node*>(game->controlMenu), static_cast<engine::Node*>(game->musicIcon)})
      control->setVisible(false);
  }
}

jboolean JNICALL dressingControlsShown(JNIEnv*, jclass) {
  ThaydoScene* game = dressing();
  return game && game->wardrobePanel->isVisible() && game->categoryMenu->isVisible() &&
         game->controlMenu->isVisible() && game->musicIcon->isVisible();
}

void JNICALL runFrame(JNIEnv*, jclass) {
  if (stage) stage->frame(stage->animationInterval());
}

jboolean JNICALL isEnded(JNIEnv*, jclass) { return stage && stage->isEnded(); }
jint JNICALL captureSuccessCount(JNIEnv*, jclass) { return captureCalls; }
jint JNICALL captureSuccessOffMainThread(JNIEnv*, jclass) { return captureCallsOffMain; }
void JNICALL destroyStage(JNIEnv*, jclass) { stage.reset(); }

// The engine's log lines since the last call.
jobjectArray JNICALL takeLog(JNIEnv* env, jclass) {
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(logMutex);
    lines.swap(logLines);
  }
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (!array) return nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    jstring line = env->NewStringUTF(lines[i].c_str());
    if (!line) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
    env->DeleteLocalRef(line);
    if (env->ExceptionCheck()) return nullptr;
  }
  return array;
}

template <class F>
JNINativeMethod native(const char* name, const char* signature, F* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

// Defined here so that the VM does not find, through this library's dependency, the entry hook
// of libtumblenest_jni.so and run it a second time.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;

  engine::setLogSink([](engine::LogLevel, const std::string& line) {
    std::fprintf(stderr, "[engine] %s\n", line.c_str());
    std::lock_guard<std::mutex> lock(logMutex);
    logLines.push_back(line);
  });

  const JNINativeMethod methods[] = {
      native("hasGameApp", "()Z", hasGameApp),
      native("runWrapper", "(Ljava/lang/String;Ljava/lang/String;)Z", runWrapper),
      native("callHost", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z",
             callHost),
      native("lastCallReached", "()Z", lastCallReached),
      native("callHostWithPendingException", "(Ljava/lang/String;Ljava/lang/String;)Z",
             callHostWithPendingException),
      native("callFromNativeThread", "(I)V", callFromNativeThread),
      native("createStage", "()V", createStage),
      native("createDressingStage", "()V", createDressingStage),
      native("dressingControlsShown", "()Z", dressingControlsShown),
      native("runFrame", "()V", runFrame),
      native("isEnded", "()Z", isEnded),
      native("captureSuccessCount", "()I", captureSuccessCount),
      native("captureSuccessOffMainThread", "()I", captureSuccessOffMainThread),
      native("destroyStage", "()V", destroyStage),
      native("takeLog", "()[Ljava/lang/String;", takeLog),
  };
  jclass testkit = env->FindClass(kTestkitClass);
  if (!testkit) return JNI_ERR;
  const jint registered =
      env->RegisterNatives(testkit, methods, static_cast<jint>(sizeof methods / sizeof methods[0]));
  env->DeleteLocalRef(testkit);
  return registered == JNI_OK ? JNI_VERSION_1_6 : JNI_ERR;
}
