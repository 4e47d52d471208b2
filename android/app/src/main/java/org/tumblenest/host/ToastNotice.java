package org.tumblenest.host;

import android.content.Context;
import android.os.Handler;
import android.os.Looper;
import android.widget.Toast;
import org.tumblenest.host.core.PhotoNotice;

/** A short toast that says whether the photo is in the gallery. */
public final class ToastNotice implements PhotoNotice {
  private final Context context;
  private final String savedText;
  private final String notSavedText;
  private final Handler ui = new Handler(Looper.getMainLooper());

  public ToastNotice(Context context, String savedText, String notSavedText) {
    this.context = context.getApplicationContext();
    this.savedText = savedText;
    this.notSavedText = notSavedText;
  }

  @Override
  public void show(boolean saved) {
    // A toast needs a looper: the report comes from the worker.
    ui.post(() -> Toast.makeText(context, saved ? savedText : notSavedText, Toast.LENGTH_SHORT).show());
  }
}
