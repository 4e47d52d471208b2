package org.tumblenest.host;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import org.tumblenest.host.core.Browser;

/** Opens a web address in whatever app the system has for it. */
public final class IntentBrowser implements Browser {
  private final Activity activity;

  public IntentBrowser(Activity activity) {
    this.activity = activity;
  }

  @Override
  public boolean open(String url) {
    try {
      activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
      return true;
    } catch (ActivityNotFoundException e) {
      return false;
    }
  }
}
