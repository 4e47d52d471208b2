package org.tumblenest.host.core;

import java.io.File;
import java.io.IOException;
import java.util.concurrent.Executor;

/**
 * What the host does for each call the game makes. The game calls on its own thread and must never
 * wait there for the gallery, so a photo is copied on {@code worker}, which then raises the alert
 * that gives the child the controls back.
 */
public final class HostShell {
  public static final int ALERT_PHOTO_SAVED = 101;
  /** The game reads the photo alert as "the save is over" whatever the button; the notice tells the rest. */
  public static final int PHOTO_SAVED_BUTTON = 0;

  /** What the shell is built from: the services the platform provides and the settings it reads. */
  public static final class Services {
    public AdProvider ads;
    public Gallery gallery;
    public Browser browser;
    public NativeAlerts alerts;
    public PhotoNotice notice;
    public StoragePermission storagePermission = StoragePermission.NOT_NEEDED;
    public Executor worker;
    public HostLog log;
    /** Where the game writes its photos. */
    public File photoFolder;
    public String policyUrl;
  }

  private final Services services;

  public HostShell(Services services) {
    if (services.ads == null || services.gallery == null || services.browser == null || services.alerts == null
        || services.notice == null || services.storagePermission == null || services.worker == null
        || services.log == null || services.photoFolder == null || services.policyUrl == null) {
      throw new IllegalArgumentException("every host service and setting is needed");
    }
    this.services = services;
  }

  public void showAdMod() {
    services.ads.showBanner();
  }

  public void hideAdMod() {
    services.ads.hideBanner();
  }

  public void loadInterstitial() {
    services.ads.loadInterstitial();
  }

  public void showInterstitial() {
    services.ads.showInterstitial();
  }

  public void showDialogDownload() {
    services.ads.showMoreGames();
  }

  public void openWeb() {
    if (!services.browser.open(services.policyUrl)) {
      services.log.line("no browser for the policy page " + services.policyUrl);
    }
  }

  /** Copies the game's photo {@code fileName} from the photo folder into the gallery, then reports. */
  public void saveScreen(String fileName) {
    // The name comes from native code; a path in it could reach outside the photo folder.
    if (!PhotoNames.isBarePngName(fileName)) {
      services.log.line("refusing to save \"" + fileName + "\": not a bare PNG file name");
      services.worker.execute(() -> report(false));
      return;
    }
    if (services.storagePermission.granted()) {
      services.worker.execute(() -> copyAndReport(fileName));
      return;
    }
    services.storagePermission.request(
        granted -> {
          if (granted) {
            services.worker.execute(() -> copyAndReport(fileName));
          } else {
            services.log.line("no permission to write to the gallery: " + fileName + " not saved");
            services.worker.execute(() -> report(false));
          }
        });
  }

  private void copyAndReport(String fileName) {
    boolean saved = false;
    try {
      services.gallery.add(photoFile(fileName));
      saved = true;
    } catch (IOException | RuntimeException e) {
      services.log.line("saving " + fileName + " to the gallery failed: " + e);
    }
    report(saved);
  }

  /** The photo in the photo folder itself; a link that leads elsewhere is refused. */
  private File photoFile(String fileName) throws IOException {
    final File folder = services.photoFolder.getCanonicalFile();
    final File photo = new File(folder, fileName);
    final File real = photo.getCanonicalFile();
    if (!folder.equals(real.getParentFile())) throw new IOException(fileName + " leads out of " + folder);
    if (!real.isFile()) throw new IOException("no photo " + photo);
    return real;
  }

  // The game keeps its controls hidden until this report, so it comes whether or not the copy worked.
  private void report(boolean saved) {
    services.notice.show(saved);
    services.alerts.alertViewPressAtButton(ALERT_PHOTO_SAVED, PHOTO_SAVED_BUTTON);
  }
}
