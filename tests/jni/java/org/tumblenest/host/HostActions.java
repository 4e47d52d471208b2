package org.tumblenest.host;

import org.tumblenest.jnitest.HostRecorder;

/** The host shell's action class at its default class path: records what the game calls. */
public final class HostActions {
  private HostActions() {}

  public static void showAdMod() { HostRecorder.record(HostActions.class, "showAdMod", "()V", null); }
  public static void hideAdMod() { HostRecorder.record(HostActions.class, "hideAdMod", "()V", null); }
  public static void loadInterstitial() { HostRecorder.record(HostActions.class, "loadInterstitial", "()V", null); }
  public static void showInterstitial() { HostRecorder.record(HostActions.class, "showInterstitial", "()V", null); }
  public static void showDialogDownload() { HostRecorder.record(HostActions.class, "showDialogDownload", "()V", null); }
  public static void SaveScreen(String fileName) {
    HostRecorder.record(HostActions.class, "SaveScreen", "(Ljava/lang/String;)V", fileName);
  }

  /** Registered by the native library when it loads. */
  public static native void alertViewPressAtButton(int alertId, int buttonIndex);

  /** A host method that fails, for the bridge's exception handling. */
  public static void failingCall() {
    HostRecorder.record(HostActions.class, "failingCall", "()V", null);
    throw new IllegalStateException("the host failed on purpose");
  }
}
