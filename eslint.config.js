import js from "@eslint/js";
import playwright from "eslint-plugin-playwright";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";
import path from "node:path";

// Layers, top to bottom. A layer imports only from the layers below it.
const LAYERS = ["app", "widgets", "features", "entities", "shared"];

// Forms build their rules from "@/shared/lib/form-schema", which carries the one message setting.
const ZOD_PATH = {
  name: "zod",
  message: 'Import z from "@/shared/lib/form-schema": it carries the forms\' message setting.',
};

function layerRule(layer) {
  const above = LAYERS.slice(0, LAYERS.indexOf(layer));
  const names = above.join("|");
  const patterns =
    above.length === 0
      ? []
      : [
          {
            regex: `^@/(${names})(/|$)`,
            message: `src/${layer} must not import from ${above.join(", ")} (layers import downward only).`,
          },
          {
            // Relative paths that climb out of the layer into a higher one.
            regex: `^(\\.\\./)+(${names})(/|$)`,
            message: `src/${layer} may not reach a higher layer; use "@/…" imports of lower layers.`,
          },
        ];
  return {
    files: [`src/${layer}/**/*.{ts,tsx}`],
    rules: { "no-restricted-imports": ["error", { paths: [ZOD_PATH], patterns }] },
  };
}

const SRC = path.resolve(import.meta.dirname, "src");

/** The entity folder a path lies in, and what follows it: "a/b.ts" in src/entities/<kind>/a/b.ts. */
function entityOf(file) {
  const rel = path.relative(path.join(SRC, "entities"), file);
  if (rel.startsWith("..") || path.isAbsolute(rel)) return null;
  const [kind, ...rest] = rel.split(path.sep);
  return { kind, rest: rest.join("/") };
}

// An entity is reached through its public API (its index, "@/entities/<kind>") from everywhere
// outside it; its own files reach each other by relative paths. Slices of the other layers may
// still import each other's modules.
const entityApiRule = {
  meta: { type: "problem", schema: [] },
  create(context) {
    const here = entityOf(context.filename);
    const check = (node) => {
      const spec = node.source?.value;
      if (typeof spec !== "string") return;
      let target;
      if (spec.startsWith("@/")) target = path.join(SRC, spec.slice(2));
      else if (spec.startsWith(".")) target = path.resolve(path.dirname(context.filename), spec);
      else return;
      const there = entityOf(target);
      if (!there || (here && here.kind === there.kind)) return;
      if (there.rest === "" && spec === `@/entities/${there.kind}`) return;
      context.report({
        node: node.source,
        message: `Import the ${there.kind} entity through its public API "@/entities/${there.kind}".`,
      });
    };
    return {
      ImportDeclaration: check,
      ExportNamedDeclaration: check,
      ExportAllDeclaration: check,
      ImportExpression: check,
    };
  },
};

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
  {
    // Every rule of the recommended set is an error: a one-shot read or a fixed sleep is a flake.
    files: ["e2e/**/*.mjs"],
    ...playwright.configs["flat/recommended"],
    rules: Object.fromEntries(
      Object.entries(playwright.configs["flat/recommended"].rules).map(([rule, level]) => [
        rule,
        level === "off" ? "off" : "error",
      ]),
    ),
  },
  ...LAYERS.map(layerRule),
  { files: ["src/shared/lib/form-schema.ts"], rules: { "no-restricted-imports": "off" } },
  {
    files: ["src/**/*.{ts,tsx}"],
    plugins: { slices: { rules: { "entity-api": entityApiRule } } },
    rules: { "slices/entity-api": "error" },
  },
);
