package org.tumblenest.devicetest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Predicate;
import org.tumblenest.devicetest.TraceTail.Event;
import org.tumblenest.host.HostActions;
import org.tumblenest.jnitest.HostRecorder;

/**
 * Starts the game as a phone does: the JVM loads the shipped library (its load hook makes the
 * application and registers the host's callback), a Java thread runs SDL_main as SDL's activity does,
 * and the test plays the game through the events a device's SDL delivers, on SDL's dummy video driver,
 * reading what happens from the trace the entry writes.
 *
 * <p>Arguments: the absolute paths of libtumblenest_jni.so and of the device test kit library, the
 * asset archive (or folder), and a scratch folder of the test's own.
 */
public final class DeviceEntryTest {
  private static final double DESIGN_WIDTH = 800;
  private static final double DESIGN_HEIGHT = 480;
  // Slow processors (the ARM suites run under an emulator) draw a frame in many milliseconds.
  private static final double WAIT_SECONDS = 240;
  private static final double RETAP_SECONDS = 2.5;
  private static final int BACK_KEY = 6;

  // Buttons, in design points (origin bottom left).
  private static final double[] CONSENT_OK = {400, 40};
  private static final double[] MENU_PLAY = {170, 130};
  private static final double[] TITLE_PLAY = {610, 360};
  private static final double[] NEXT = {760, 35};  // the bath's and the feeding game's next, the camera
  private static final double[] PHOTO_SAVE = {400, 54};
  private static final double[] DIALOG_NO = {515, 105};
  private static final double[] DIALOG_YES = {285, 105};

  private static final List<String> failures = new ArrayList<>();
  private static int checks;

  private DeviceEntryTest() {}

  public static void main(String[] args) throws Exception {
    if (args.length != 4) {
      System.err.println("usage: DeviceEntryTest LIBTUMBLENEST_JNI DEVICE_TESTKIT ASSETS SCRATCH");
      System.exit(2);
    }
    System.load(args[0]);
    System.load(args[1]);
    String assets = args[2];
    Path scratch = Path.of(args[3]);

    try {
      playsTheGameThroughTheDevicesEvents(assets, scratch.resolve("play"));
      theSystemEndsTheAppCleanly(assets, scratch.resolve("terminated"));
    } catch (AssertionError e) {
      failures.add(e.getMessage());
    }
    if (!failures.isEmpty()) {
      for (String failure : failures) System.err.println("FAILED: " + failure);
      System.err.println(failures.size() + " of " + checks + " checks failed");
      System.exit(1);
    }
    System.out.println(checks + " checks passed");
  }

  /** One run of the entry on its own thread, as SDL's activity starts it, and its trace. */
  private static final class Entry {
    final Path data;
    final Path recording;
    final TraceTail trace;
    final Thread thread;
    volatile Integer status;
    double width;
    double height;

    Entry(String assets, Path folder) throws IOException {
      // A fresh install: no settings, photos or trace of an earlier run (the test's folder is removed
      // before it starts).
      if (Files.exists(folder)) throw new AssertionError(folder + " is left from an earlier run");
      data = folder.resolve("data");
      Files.createDirectories(data);
      Path tracePath = folder.resolve("trace.jsonl");
      trace = new TraceTail(tracePath);
      recording = folder.resolve("played.script");
      String[] arguments = {"--assets", assets, "--data", data.toString(), "--trace", tracePath.toString(),
                            "--record", recording.toString()};
      thread = new Thread(() -> status = DeviceKit.runMain(arguments), "SDLThread");
      thread.start();
      Event window = await(0, "the window's size", e -> "window".equals(e.ev()));
      width = Double.parseDouble(window.field("w"));
      height = Double.parseDouble(window.field("h"));
    }

    Event await(int from, String what, Predicate<Event> wanted) {
      if (!thread.isAlive() && status != null) {
        // It may have written the event before it ended.
        List<Event> found = trace.since(from, wanted);
        if (!found.isEmpty()) return found.get(0);
        throw new AssertionError("the entry ended (status " + status + ") before " + what + ":\n" + trace.tail(12));
      }
      return trace.await(from, what, wanted, WAIT_SECONDS);
    }

    Event awaitScene(int from, String scene) {
      return await(from, "scene " + scene, e -> e.is("scene", "name", scene));
    }

    Event awaitHost(int from, String call) {
      return await(from, "host call " + call, e -> e.is("host", "call", call));
    }

    /** A finger put down on a design point and lifted once the game has it. */
    void tap(double[] point) {
      double scale = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
      double left = (width - DESIGN_WIDTH * scale) / 2;
      double top = (height - DESIGN_HEIGHT * scale) / 2;
      float x = (float) ((left + point[0] * scale) / width);
      float y = (float) ((top + (DESIGN_HEIGHT - point[1]) * scale) / height);
      int mark = trace.size();
      check(DeviceKit.pushFinger(DeviceKit.DOWN, x, y), "a finger event is queued");
      await(mark, "the touch at " + point[0] + ", " + point[1], e -> e.is("touch", "phase", "began"));
      DeviceKit.pushFinger(DeviceKit.UP, x, y);
      await(mark, "the touch's end", e -> e.is("touch", "phase", "ended"));
    }

    /**
     * Taps until the game answers with an event that `wanted` matches. A scene takes input only once
     * it has faded in, which a slow processor takes longer to draw: the tap is repeated while nothing
     * answered.
     */
    Event tapUntil(double[] point, String what, Predicate<Event> wanted) throws InterruptedException {
      return until(() -> tap(point), what, wanted);
    }

    /** The back button, repeated in the same way until the game answers. */
    Event backUntil(String what, Predicate<Event> wanted) throws InterruptedException {
      return until(() -> check(DeviceKit.pushBackButton(), "the back button is queued"), what, wanted);
    }

    private Event until(Runnable input, String what, Predicate<Event> wanted) throws InterruptedException {
      int mark = trace.size();
      long deadline = System.nanoTime() + (long) (WAIT_SECONDS * 1e9);
      while (true) {
        input.run();
        long retry = System.nanoTime() + (long) (RETAP_SECONDS * 1e9);
        while (System.nanoTime() < retry) {
          List<Event> found = trace.since(mark, wanted);
          if (!found.isEmpty()) return found.get(0);
          Thread.sleep(10);
        }
        if (System.nanoTime() > deadline) return await(mark, what, wanted);
      }
    }

    Event tapUntilScene(double[] point, String scene) throws InterruptedException {
      return tapUntil(point, "scene " + scene, e -> e.is("scene", "name", scene));
    }

    int end(String reason) throws InterruptedException {
      thread.join((long) (WAIT_SECONDS * 1000));
      check(!thread.isAlive(), "SDL_main returns");
      Event end = await(0, "the end", e -> "end".equals(e.ev()));
      check(reason.equals(end.field("reason")), "the run ends because " + reason + ", not " + end.field("reason"));
      return status == null ? -1 : status;
    }
  }

  private static void playsTheGameThroughTheDevicesEvents(String assets, Path folder) throws Exception {
    HostRecorder.take();
    Entry game = new Entry(assets, folder);
    game.awaitScene(0, "PolicyScene");
    game.tapUntilScene(CONSENT_OK, "DevIntroScene");
    game.awaitScene(0, "MenuScene");
    game.tapUntilScene(MENU_PLAY, "LoadingScene");
    game.awaitScene(0, "IntroScene");
    game.tapUntilScene(TITLE_PLAY, "LoadingScene");
    int bath = game.awaitScene(0, "BathForKid").index();

    // The back key opens the exit dialog (it hides the banner); No closes it, so the back key opens
    // it again.
    for (int i = 0; i < 2; ++i) {
      int mark = game.trace.size();
      game.backUntil("the exit dialog", e -> e.is("host", "call", "hideAdMod"));
      check(!game.trace.since(mark, e -> e.is("key", "code", String.valueOf(BACK_KEY))).isEmpty(),
            "the back button is the game's back key");
      Thread.sleep(300);
      game.tap(DIALOG_NO);
    }

    // Short of memory: what the bath does not show goes, and the game goes on.
    int mark = game.trace.size();
    DeviceKit.pushAppEvent(DeviceKit.LOW_MEMORY);
    game.await(mark, "the low-memory line", e -> "log".equals(e.ev()) && e.line().contains("low on memory"));

    // To the background: the game pauses (no frame runs, the music pauses, a finger reaches nothing),
    // and comes back where it was.
    mark = game.trace.size();
    DeviceKit.pushAppEvent(DeviceKit.WILL_ENTER_BACKGROUND);
    DeviceKit.pushAppEvent(DeviceKit.DID_ENTER_BACKGROUND);
    Event background = game.await(mark, "the app in the background", e -> e.is("app", "state", "background"));
    game.await(mark, "the music paused", e -> e.is("music", "op", "pauseMusic"));
    DeviceKit.pushFinger(DeviceKit.DOWN, 0.5f, 0.5f);
    DeviceKit.pushFinger(DeviceKit.UP, 0.5f, 0.5f);
    Thread.sleep(300);
    DeviceKit.pushAppEvent(DeviceKit.WILL_ENTER_FOREGROUND);
    DeviceKit.pushAppEvent(DeviceKit.DID_ENTER_FOREGROUND);
    Event foreground = game.await(mark, "the app in the foreground", e -> e.is("app", "state", "foreground"));
    check(foreground.frame() == background.frame(),
          "no frame runs in the background (frame " + background.frame() + " then " + foreground.frame() + ")");
    check(game.trace.since(background.index(), e -> "touch".equals(e.ev())).isEmpty(),
          "a finger in the background reaches nothing");
    game.await(foreground.index(), "the music resumed", e -> e.is("music", "op", "resumeMusic"));

    // On through feeding to dressing, and the photo saved.
    game.tapUntilScene(NEXT, "LoadingScene");
    game.awaitScene(bath, "ChobeanScene");
    game.tapUntilScene(NEXT, "LoadingScene");
    int dressing = game.awaitScene(bath, "ThaydoScene").index();
    game.tapUntil(NEXT, "the photo taken", e -> e.is("effect", "path", "sounds/3/takephotos.mp3"));
    Thread.sleep(1500);  // the photo view opens after the flash
    Event save = game.tapUntil(PHOTO_SAVE, "the photo saved", e -> e.is("host", "call", "SaveScreen"));
    String photo = save.field("arg");
    check(photo != null && photo.matches("name\\d+\\.png"), "the photo is handed over by name: " + photo);
    check(photo != null && Files.isRegularFile(game.data.resolve(photo)), "the photo is in the data folder");

    // The gallery answers from a thread of its own; the game hears it on its main thread.
    mark = game.trace.size();
    Thread gallery = new Thread(() -> HostActions.alertViewPressAtButton(101, 0), "gallery");
    gallery.start();
    gallery.join();
    Event alert = game.await(mark, "alert 101", e -> e.is("alert", "id", "101"));
    game.awaitHost(alert.index(), "showAdMod");

    for (HostRecorder.Entry call : HostRecorder.take()) {
      check("SDLThread".equals(call.thread().getName()),
            "the game calls its host on its main thread: " + call.call().method() + " on " + call.thread().getName());
    }
    check(game.trace.since(dressing, e -> "showAdMod".equals(e.field("call"))).size() >= 1, "the banner shows");

    // Back, and Yes: the game ends and so does the entry.
    game.backUntil("the exit dialog", e -> e.is("host", "call", "hideAdMod"));
    Thread.sleep(300);
    game.tapUntil(DIALOG_YES, "the end", e -> "end".equals(e.ev()));
    check(game.end("game ended") == 0, "the entry's status is 0");
    // Every asset came out of the archive: nothing was missing along the way.
    for (Event line : game.trace.since(0, e -> "log".equals(e.ev()))) {
      String text = line.field("text");
      check(!text.contains("missing") && !text.contains("cannot"), "no asset is missing: " + text);
    }

    // What was played is recorded as the desktop runner's script, from the seed the entry chose.
    String recorded = Files.readString(game.recording);
    for (String line : new String[] {"\nseed ", "\nsetting NAMECAPTURE 0\n", "\ntouch began 1 ", "\ntouch ended 1 ",
                                     "\nkey-down back\n", "\nkey-up back\n", "\nbackground\n", "\nforeground\n",
                                     "\nlow-memory\n", "\nanswer 101 0\n"}) {
      check(recorded.contains(line), "the recording holds \"" + line.trim() + "\"");
    }
  }

  private static void theSystemEndsTheAppCleanly(String assets, Path folder) throws Exception {
    // A second run in the same process, as when the activity is made again: the application object
    // from the load hook launches again.
    Entry game = new Entry(assets, folder);
    game.awaitScene(0, "PolicyScene");
    DeviceKit.pushAppEvent(DeviceKit.TERMINATING);
    check(game.end("terminated by the system") == 0, "the entry's status is 0 when the system ends it");
  }

  private static void check(boolean ok, String what) {
    ++checks;
    if (!ok) failures.add(what);
  }
}
