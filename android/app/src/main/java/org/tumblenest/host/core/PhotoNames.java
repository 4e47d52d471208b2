package org.tumblenest.host.core;

import java.util.Locale;

/** The names of photo files, as the game hands them over and as the legacy gallery folder keeps them. */
public final class PhotoNames {
  private PhotoNames() {}

  /**
   * True for a plain PNG file name such as "name0.png": no folder part, no parent reference, nothing
   * that could lead the copy out of the files folder or hand the gallery another kind of file.
   */
  public static boolean isBarePngName(String name) {
    if (name == null || name.isEmpty() || name.startsWith(".")) return false;
    if (name.contains("/") || name.contains("\\") || name.contains("..") || name.indexOf('\0') >= 0) return false;
    return name.toLowerCase(Locale.ROOT).endsWith(".png") && name.length() > ".png".length();
  }

  /** The name itself for n = 0, then "stem-1.ext", "stem-2.ext", ... for a folder that has it already. */
  public static String candidate(String name, int n) {
    if (n == 0) return name;
    final int dot = name.lastIndexOf('.');
    if (dot <= 0) return name + "-" + n;
    return name.substring(0, dot) + "-" + n + name.substring(dot);
  }
}
