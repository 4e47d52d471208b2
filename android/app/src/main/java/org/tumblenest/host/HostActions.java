package org.tumblenest.host;

import android.util.Log;
import org.tumblenest.host.core.HostShell;

/**
 * The action class the native game calls by name through JNI (its class path and the method names
 * and signatures are fixed on the native side). The calls arrive on the game's thread and are
 * handed to the shell the activity installed.
 */
public final class HostActions {
  static final String TAG = "TumblenestHost";
  private static volatile HostShell shell;

  private HostActions() {}

  /** The shell that answers the game from now on; the activity installs it before the game starts. */
  public static void install(HostShell installed) {
    shell = installed;
  }

  /** Forgets {@code leaving} unless another shell has taken its place already. */
  public static void uninstall(HostShell leaving) {
    if (shell == leaving) shell = null;
  }

  static HostShell shell(String call) {
    final HostShell current = shell;
    if (current == null) Log.w(TAG, call + ": no host shell installed");
    return current;
  }

  public static void showAdMod() {
    final HostShell current = shell("showAdMod");
    if (current != null) current.showAdMod();
  }

  public static void hideAdMod() {
    final HostShell current = shell("hideAdMod");
    if (current != null) current.hideAdMod();
  }

  public static void loadInterstitial() {
    final HostShell current = shell("loadInterstitial");
    if (current != null) current.loadInterstitial();
  }

  public static void showInterstitial() {
    final HostShell current = shell("showInterstitial");
    if (current != null) current.showInterstitial();
  }

  public static void showDialogDownload() {
    final HostShell current = shell("showDialogDownload");
    if (current != null) current.showDialogDownload();
  }

  // The name is the game's, capital S included.
  public static void SaveScreen(String fileName) {
    final HostShell current = shell("SaveScreen");
    if (current != null) current.saveScreen(fileName);
  }

  /** Registered by the native library in its JNI_OnLoad. */
  public static native void alertViewPressAtButton(int alertId, int buttonIndex);

  /** The native callback as the shell sees it; a library that did not register it is only logged. */
  public static void raiseAlert(int alertId, int buttonIndex) {
    try {
      alertViewPressAtButton(alertId, buttonIndex);
    } catch (UnsatisfiedLinkError e) {
      Log.e(TAG, "the native library did not register alertViewPressAtButton", e);
    }
  }
}
