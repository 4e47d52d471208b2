package org.tumblenest.host;

import android.Manifest;
import android.app.Activity;
import android.content.pm.PackageManager;
import android.os.Build;
import java.util.ArrayList;
import java.util.List;
import org.tumblenest.host.core.StoragePermission;

/**
 * WRITE_EXTERNAL_STORAGE, which the shared pictures folder needs before Android 10: granted at install
 * before Android 6, asked for at the first save from Android 6 to 9. The activity forwards the
 * answer to {@link #onRequestPermissionsResult}.
 */
public final class StorageWritePermission implements StoragePermission {
  public static final int REQUEST_CODE = 0x7e57;

  private final Activity activity;
  private final List<Answer> waiting = new ArrayList<>();

  public StorageWritePermission(Activity activity) {
    this.activity = activity;
  }

  @Override
  public boolean granted() {
    if (Build.VERSION.SDK_INT < Build.VERSION_CODES.M) return true;
    return activity.checkSelfPermission(Manifest.permission.WRITE_EXTERNAL_STORAGE)
        == PackageManager.PERMISSION_GRANTED;
  }

  @Override
  public void request(Answer answer) {
    if (Build.VERSION.SDK_INT < Build.VERSION_CODES.M) {
      answer.given(true);
      return;
    }
    synchronized (waiting) {
      waiting.add(answer);
      // One question on the screen at a time; its answer serves every save that waits for it.
      if (waiting.size() > 1) return;
    }
    activity.runOnUiThread(
        () -> activity.requestPermissions(new String[] {Manifest.permission.WRITE_EXTERNAL_STORAGE}, REQUEST_CODE));
  }

  /** False when the result is not ours. */
  public boolean onRequestPermissionsResult(int requestCode, int[] grantResults) {
    if (requestCode != REQUEST_CODE) return false;
    final boolean granted = grantResults.length > 0 && grantResults[0] == PackageManager.PERMISSION_GRANTED;
    final List<Answer> answered;
    synchronized (waiting) {
      answered = new ArrayList<>(waiting);
      waiting.clear();
    }
    for (Answer answer : answered) answer.given(granted);
    return true;
  }
}
