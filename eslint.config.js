import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

// Layers, top to bottom. A layer imports only from the layers below it.
const LAYERS = ["app", "widgets", "features", "entities", "shared"];

function layerRule(layer) {
  const above = LAYERS.slice(0, LAYERS.indexOf(layer));
  if (above.length === 0) return null;
  const names = above.join("|");
  return {
    files: [`src/${layer}/**/*.{ts,tsx}`],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              regex: `^@/(${names})(/|$)`,
              message: `src/${layer} must not import from ${above.join(", ")} (layers import downward only).`,
            },
            {
              // Relative paths that climb out of the layer into a higher one.
              regex: `^(\\.\\./)+(${names})(/|$)`,
              message: `src/${layer} may not reach a higher layer; use "@/…" imports of lower layers.`,
            },
          ],
        },
      ],
    },
  };
}

export default tseslint.config(
  { ignores: ["dist", "build", "node_modules", "host", "e2e/out", "coverage"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    languageOptions: { globals: { ...globals.browser } },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["**/*.{js,mjs,cjs}", "vite.config.ts", "e2e/**", "src/test-support/**"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  ...LAYERS.map(layerRule).filter(Boolean),
);
