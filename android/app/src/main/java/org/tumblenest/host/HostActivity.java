package org.tumblenest.host;

import org.tumblenest.host.core.HostShell;

/** The activity class the native game calls by name through JNI for the policy page. */
public final class HostActivity {
  private HostActivity() {}

  public static void openWeb() {
    final HostShell current = HostActions.shell("openWeb");
    if (current != null) current.openWeb();
  }
}
