package org.tumblenest.androidhosttest;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.Executor;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.tumblenest.host.core.AdProvider;
import org.tumblenest.host.core.HostShell;
import org.tumblenest.host.core.PhotoNames;
import org.tumblenest.host.core.StoragePermission;

/** The host shell's logic against recording services; exits non-zero when a case fails. */
public final class HostShellTest {
  private static final String POLICY_URL = "https://tumblenest.example/privacy-policy";

  private HostShellTest() {}

  // ---- recording services ------------------------------------------------------------------

  /** Everything the services saw, in order, with the thread each saw it on. */
  static final class Events {
    final List<String> lines = new ArrayList<>();
    final List<Thread> threads = new ArrayList<>();

    synchronized void add(String line) {
      lines.add(line);
      threads.add(Thread.currentThread());
    }

    synchronized List<String> matching(String prefix) {
      final List<String> found = new ArrayList<>();
      for (String line : lines) if (line.startsWith(prefix)) found.add(line);
      return found;
    }

    synchronized Thread threadOf(String prefix) {
      for (int i = 0; i < lines.size(); ++i) if (lines.get(i).startsWith(prefix)) return threads.get(i);
      return null;
    }
  }

  /** Runs nothing until told to, and then on a thread of its own, as the app's worker does. */
  static final class WorkerQueue implements Executor {
    private final ArrayDeque<Runnable> tasks = new ArrayDeque<>();
    Thread worker;

    @Override
    public synchronized void execute(Runnable task) {
      tasks.add(task);
    }

    synchronized int pending() {
      return tasks.size();
    }

    void runOnWorker() throws InterruptedException {
      worker =
          new Thread(
              () -> {
                for (Runnable task; (task = next()) != null; ) task.run();
              },
              "host worker");
      worker.start();
      worker.join();
    }

    private synchronized Runnable next() {
      return tasks.poll();
    }
  }

  /** Answers only when the test says so, as a person at the system's permission question. */
  static final class AskedPermission implements StoragePermission {
    final List<Answer> questions = new ArrayList<>();

    @Override
    public boolean granted() {
      return false;
    }

    @Override
    public void request(Answer answer) {
      questions.add(answer);
    }
  }

  /** A gallery that fails with a given exception, or takes the picture when there is none. */
  interface Failure {
    void raise() throws IOException;
  }

  static final class Host {
    final Events events = new Events();
    final WorkerQueue worker = new WorkerQueue();
    final File photos;
    final HostShell shell;
    boolean browserTakes = true;
    Failure galleryFailure;

    Host(File photos, StoragePermission permission) {
      this.photos = photos;
      final HostShell.Services services = new HostShell.Services();
      services.ads =
          new AdProvider() {
            @Override
            public void showBanner() {
              events.add("ads showBanner");
            }

            @Override
            public void hideBanner() {
              events.add("ads hideBanner");
            }

            @Override
            public void loadInterstitial() {
              events.add("ads loadInterstitial");
            }

            @Override
            public void showInterstitial() {
              events.add("ads showInterstitial");
            }

            @Override
            public void showMoreGames() {
              events.add("ads showMoreGames");
            }
          };
      services.gallery =
          picture -> {
            events.add("gallery " + picture.getPath());
            if (galleryFailure != null) galleryFailure.raise();
          };
      services.browser =
          url -> {
            events.add("browser " + url);
            return browserTakes;
          };
      services.alerts = (alertId, button) -> events.add("alert " + alertId + " " + button);
      services.notice = saved -> events.add("notice " + (saved ? "saved" : "not saved"));
      services.storagePermission = permission;
      services.worker = worker;
      services.log = line -> events.add("log " + line);
      services.photoFolder = photos;
      services.policyUrl = POLICY_URL;
      shell = new HostShell(services);
    }

    Host(File photos) {
      this(photos, StoragePermission.NOT_NEEDED);
    }

    /** What the game and the person hear of one save, once the worker is done. */
    void expectSaveOver(String why, boolean saved) {
      check(events.matching("alert").equals(List.of("alert 101 0")), why + ": the game hears alert 101, button 0 once");
      check(events.threadOf("alert") == worker.worker, why + ": the alert is raised on the worker");
      check(events.matching("notice").equals(List.of(saved ? "notice saved" : "notice not saved")),
          why + ": the notice says " + (saved ? "saved" : "not saved"));
    }
  }

  // ---- the harness -------------------------------------------------------------------------

  private static int failures = 0;

  static void check(boolean condition, String what) {
    if (!condition) {
      ++failures;
      System.out.println("  FAILED: " + what);
    }
  }

  interface Case {
    void run(File folder) throws Exception;
  }

  private static void run(String name, Case body) {
    System.out.println(name);
    try {
      final File folder = Files.createTempDirectory("android_host").toFile();
      try {
        body.run(folder);
      } finally {
        removeAll(folder.toPath());
      }
    } catch (Exception e) {
      ++failures;
      System.out.println("  FAILED with " + e);
    }
  }

  private static void removeAll(Path root) throws IOException {
    try (Stream<Path> paths = Files.walk(root)) {
      for (Path path : paths.sorted(Comparator.reverseOrder()).toList()) Files.deleteIfExists(path);
    }
  }

  private static File photoIn(File folder, String name) throws IOException {
    final File photo = new File(folder, name);
    Files.write(photo.toPath(), new byte[] {(byte) 0x89, 'P', 'N', 'G'});
    return photo;
  }

  private static File folderIn(File parent, String name) {
    final File folder = new File(parent, name);
    check(folder.mkdir(), "the folder " + folder + " is made");
    return folder;
  }

  private static File photoFolderIn(File folder) {
    return folderIn(folder, "files");
  }

  // ---- the cases ---------------------------------------------------------------------------

  record AdCall(String method, Consumer<HostShell> call, String reaches) {}

  public static void main(String[] args) {
    run("each ad and more-games call reaches the provider, and nothing else", folder -> {
      final AdCall[] calls = {
        new AdCall("showAdMod", HostShell::showAdMod, "ads showBanner"),
        new AdCall("hideAdMod", HostShell::hideAdMod, "ads hideBanner"),
        new AdCall("loadInterstitial", HostShell::loadInterstitial, "ads loadInterstitial"),
        new AdCall("showInterstitial", HostShell::showInterstitial, "ads showInterstitial"),
        new AdCall("showDialogDownload", HostShell::showDialogDownload, "ads showMoreGames"),
      };
      for (AdCall call : calls) {
        final Host host = new Host(folder);
        call.call().accept(host.shell);
        check(host.events.lines.equals(List.of(call.reaches())), call.method() + " gives " + host.events.lines);
        check(host.worker.pending() == 0, call.method() + " queues no work");
      }
    });

    run("openWeb opens the policy page, and a device without a browser is only logged", folder -> {
      final Host host = new Host(folder);
      host.shell.openWeb();
      check(host.events.lines.equals(List.of("browser " + POLICY_URL)), "the browser gets " + host.events.lines);

      final Host noBrowser = new Host(folder);
      noBrowser.browserTakes = false;
      noBrowser.shell.openWeb();
      final List<String> logged = noBrowser.events.matching("log");
      check(logged.size() == 1 && logged.get(0).contains(POLICY_URL), "the address is logged: " + logged);
      check(noBrowser.events.matching("alert").isEmpty(), "no alert is raised");
    });

    run("a photo is copied on the worker, then the game hears that it is saved", folder -> {
      final File photos = photoFolderIn(folder);
      final File photo = photoIn(photos, "name0.png");
      final Host host = new Host(photos);
      host.shell.saveScreen("name0.png");
      check(host.events.lines.isEmpty(), "nothing happens on the game's thread: " + host.events.lines);

      host.worker.runOnWorker();
      final String copied = "gallery " + photo.getCanonicalPath();
      check(host.events.matching("gallery").equals(List.of(copied)), "the gallery gets the photo: " + host.events.lines);
      check(host.events.threadOf("gallery") == host.worker.worker, "the copy runs on the worker");
      check(host.events.lines.indexOf(copied) < host.events.lines.indexOf("alert 101 0"), "the copy comes before the alert");
      host.expectSaveOver("saved", true);
    });

    run("a copy that fails still gives the game its answer, and says it was not saved", folder -> {
      final Failure[] broken = {
        () -> { throw new IOException("the gallery is full"); },
        () -> { throw new SecurityException("the gallery refuses the app"); },
        () -> { throw new IllegalStateException("no external volume"); },
      };
      for (int i = 0; i < broken.length; ++i) {
        final Failure failure = broken[i];
        final File photos = photoFolderIn(folderIn(folder, "case" + i));
        photoIn(photos, "name3.png");
        final Host host = new Host(photos);
        host.galleryFailure = failure;
        host.shell.saveScreen("name3.png");
        host.worker.runOnWorker();
        check(host.events.matching("gallery").size() == 1, "the gallery was tried once");
        host.expectSaveOver("failed copy", false);
        check(host.events.matching("log").size() == 1, "the failure is logged: " + host.events.lines);
      }
    });

    run("a photo that is not in the folder is reported as not saved, without the gallery", folder -> {
      final Host host = new Host(photoFolderIn(folder));
      host.shell.saveScreen("name7.png");
      host.worker.runOnWorker();
      check(host.events.matching("gallery").isEmpty(), "the gallery is not touched: " + host.events.lines);
      host.expectSaveOver("missing photo", false);
    });

    run("names that could leave the photo folder, or are no PNG, never reach the gallery", folder -> {
      final File photos = photoFolderIn(folder);
      photoIn(folder, "name0.png");
      photoIn(photos, "name0.png");
      photoIn(photos, ".name0.png");
      photoIn(photos, "name0.txt");
      photoIn(folderIn(photos, "sub"), "name0.png");
      final String[] refused = {
        null, "", ".", "..", ".png", "../name0.png", "sub/name0.png", "/name0.png",
        photos.getAbsolutePath() + "/name0.png", "..\\name0.png", "name0.png\0", ".name0.png", "name0.txt",
        "name0.png/..",
      };
      for (String name : refused) {
        final Host host = new Host(photos);
        host.shell.saveScreen(name);
        check(host.events.matching("alert").isEmpty(), "no answer on the game's thread for " + name);
        host.worker.runOnWorker();
        check(host.events.matching("gallery").isEmpty(), "\"" + name + "\" is refused: " + host.events.lines);
        host.expectSaveOver("refused name " + name, false);
      }
    });

    run("a link in the photo folder that leads elsewhere is refused", folder -> {
      final File photos = photoFolderIn(folder);
      final File outside = photoIn(folder, "secret.png");
      Files.createSymbolicLink(new File(photos, "name1.png").toPath(), outside.toPath());
      final Host host = new Host(photos);
      host.shell.saveScreen("name1.png");
      host.worker.runOnWorker();
      check(host.events.matching("gallery").isEmpty(), "the gallery is not touched: " + host.events.lines);
      host.expectSaveOver("link", false);
    });

    run("without the storage permission the save waits for the person's answer", folder -> {
      for (boolean granted : new boolean[] {true, false}) {
        final File photos = photoFolderIn(folderIn(folder, granted ? "granted" : "denied"));
        photoIn(photos, "name2.png");
        final AskedPermission permission = new AskedPermission();
        final Host host = new Host(photos, permission);
        host.shell.saveScreen("name2.png");
        check(permission.questions.size() == 1, "the person is asked once");
        check(host.worker.pending() == 0 && host.events.lines.isEmpty(), "nothing happens before the answer");

        permission.questions.get(0).given(granted);
        host.worker.runOnWorker();
        check(host.events.matching("gallery").size() == (granted ? 1 : 0),
            "the gallery is " + (granted ? "" : "not ") + "used after " + granted + ": " + host.events.lines);
        host.expectSaveOver("permission " + granted, granted);
      }
    });

    run("the legacy pictures folder numbers a name it already holds", folder -> {
      final Object[][] cases = {
        {"name0.png", 0, "name0.png"},
        {"name0.png", 1, "name0-1.png"},
        {"name0.png", 12, "name0-12.png"},
        {"a.b.png", 1, "a.b-1.png"},
        {"photo", 2, "photo-2"},
      };
      for (Object[] c : cases) {
        final String got = PhotoNames.candidate((String) c[0], (Integer) c[1]);
        check(got.equals(c[2]), c[0] + " attempt " + c[1] + " gives " + got + ", not " + c[2]);
      }
    });

    System.out.println(failures == 0 ? "all host shell cases passed" : failures + " checks failed");
    System.exit(failures == 0 ? 0 : 1);
  }
}
