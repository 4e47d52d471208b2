package org.tumblenest.host;

import org.tumblenest.jnitest.HostRecorder;

/** The host shell's activity class at its default class path: records what the game calls. */
public final class HostActivity {
  private HostActivity() {}

  public static void openWeb() { HostRecorder.record(HostActivity.class, "openWeb", "()V", null); }
}
