package org.tumblenest.host;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.media.MediaScannerConnection;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import org.tumblenest.host.core.Gallery;
import org.tumblenest.host.core.PhotoNames;

/**
 * The system's gallery: from Android 10 a new MediaStore entry, hidden (IS_PENDING) until the copy is
 * whole; before that a file in the shared pictures folder, written under a hidden name, synced and
 * renamed, then handed to the media scanner.
 */
public final class MediaStoreGallery implements Gallery {
  private static final String ALBUM = "Tumblenest";
  private static final String MIME_PNG = "image/png";
  // Enough for any folder a person keeps; past that the copy fails rather than loop.
  private static final int MOST_NAME_ATTEMPTS = 10000;

  private final Context context;

  public MediaStoreGallery(Context context) {
    this.context = context.getApplicationContext();
  }

  @Override
  public void add(File picture) throws IOException {
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
      addToMediaStore(picture);
    } else {
      addToPicturesFolder(picture);
    }
  }

  private void addToMediaStore(File picture) throws IOException {
    final ContentResolver resolver = context.getContentResolver();
    final ContentValues values = new ContentValues();
    values.put(MediaStore.Images.Media.DISPLAY_NAME, picture.getName());
    values.put(MediaStore.Images.Media.MIME_TYPE, MIME_PNG);
    values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
    values.put(MediaStore.Images.Media.IS_PENDING, 1);
    final Uri collection = MediaStore.Images.Media.getContentUri(MediaStore.VOLUME_EXTERNAL_PRIMARY);
    final Uri item = resolver.insert(collection, values);
    if (item == null) throw new IOException("the media store took no new picture");
    boolean published = false;
    try {
      try (OutputStream out = resolver.openOutputStream(item)) {
        if (out == null) throw new IOException("the media store gave no stream for " + item);
        copy(picture, out);
      }
      values.clear();
      values.put(MediaStore.Images.Media.IS_PENDING, 0);
      if (resolver.update(item, values, null, null) != 1) throw new IOException("could not publish " + item);
      published = true;
    } finally {
      // A half-written entry would show in the gallery as a broken picture.
      if (!published) resolver.delete(item, null, null);
    }
  }

  @SuppressWarnings("deprecation") // the shared pictures folder is the way before Android 10
  private void addToPicturesFolder(File picture) throws IOException {
    final File folder =
        new File(Environment.getExternalStoragePublicDirectory(Environment.DIRECTORY_PICTURES), ALBUM);
    if (!folder.isDirectory() && !folder.mkdirs()) throw new IOException("cannot make " + folder);
    final File partial = File.createTempFile("." + picture.getName() + ".", ".unfinished", folder);
    try {
      try (FileOutputStream out = new FileOutputStream(partial)) {
        copy(picture, out);
        out.getFD().sync();
      }
      final File target = freeName(folder, picture.getName());
      if (!partial.renameTo(target)) throw new IOException("cannot rename " + partial + " to " + target);
      MediaScannerConnection.scanFile(context, new String[] {target.getPath()}, new String[] {MIME_PNG}, null);
    } finally {
      if (partial.exists() && !partial.delete()) partial.deleteOnExit();
    }
  }

  private static File freeName(File folder, String name) throws IOException {
    for (int n = 0; n < MOST_NAME_ATTEMPTS; ++n) {
      final File candidate = new File(folder, PhotoNames.candidate(name, n));
      if (!candidate.exists()) return candidate;
    }
    throw new IOException("no free name for " + name + " in " + folder);
  }

  private static void copy(File from, OutputStream to) throws IOException {
    final byte[] buffer = new byte[64 * 1024];
    try (InputStream in = new FileInputStream(from)) {
      for (int got; (got = in.read(buffer)) != -1; ) to.write(buffer, 0, got);
    }
  }
}
