// The layer order and the entities' public APIs are ESLint rules; show each refusal once.
import { ESLint } from "eslint";
import path from "node:path";
import { describe, expect, test } from "vitest";

const root = path.resolve(import.meta.dirname, "../..");
const eslint = new ESLint({ cwd: root });

async function problems(file: string, code: string): Promise<string[]> {
  const [result] = await eslint.lintText(code, { filePath: path.join(root, file) });
  return result.messages.map((m) => `${m.ruleId}: ${m.message}`);
}

describe("import rules", { timeout: 120_000 }, () => {
  test.each([
    [
      "an entity importing a feature",
      "src/entities/staff/x.ts",
      'import { a } from "@/features/stock-form";',
      /layers import downward only/,
    ],
    [
      "shared importing an entity",
      "src/shared/lib/x.ts",
      'import { a } from "@/entities/staff";',
      /layers import downward only/,
    ],
    [
      "a feature importing a widget",
      "src/features/x/y.ts",
      'import { a } from "@/widgets/app-shell";',
      /layers import downward only/,
    ],
    [
      "a widget importing a route",
      "src/widgets/x/y.ts",
      'import { a } from "@/app/routes/inventory";',
      /layers import downward only/,
    ],
    [
      "a feature climbing by relative path",
      "src/features/x/y.ts",
      'import { a } from "../../widgets/app-shell";',
      /higher layer/,
    ],
    [
      "a deep import of an entity",
      "src/features/x/y.ts",
      'import { a } from "@/entities/staff/api/staff";',
      /public API/,
    ],
    ["zod taken directly", "src/features/x/y.ts", 'import { z } from "zod";', /form-schema/],
  ])("refused: %s", async (_, file, code, message) => {
    const found = await problems(file, `${code}\nexport const b = a ?? z;\n`);
    expect(found.some((p) => message.test(p))).toBe(true);
  });

  test.each([
    [
      "a route importing a widget and a feature",
      "src/app/routes/x.tsx",
      'import { a } from "@/widgets/app-shell";\nimport { z } from "@/features/stock-form";',
    ],
    [
      "a feature importing an entity's API",
      "src/features/x/y.ts",
      'import { a } from "@/entities/staff";\nimport { z } from "@/shared/lib/form-schema";',
    ],
  ])("allowed: %s", async (_, file, code) => {
    const found = await problems(file, `${code}\nexport const b = a ?? z;\n`);
    expect(found.filter((p) => /restricted|entity-api/.test(p))).toEqual([]);
  });
});
